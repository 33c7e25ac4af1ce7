// The XY chart's series from measurement lists. A series runs to 100,000 records: the
// interpretations run once over the table, the formulas are parsed once per call, and the label
// copy is interpreted as a whole instead of one record copy per row.
#include "charts/ChartMeasurementSeries.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/evaluation/MacroParser.h"
#include "charts/types/CircleChart.h"
#include "charts/types/SchoellerChart.h"
#include "core/text/MacroText.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RequestCancel.h"
#include "drawings/legends/LegendMacroFilling.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/axes/ChartParams.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Selectors.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/MeasurementList.h"
#include "objects/measurements/MeasurementSummary.h"
#include "query/SingleQuery.h"

namespace varnik {

namespace {

// Marks a macro name as a data sequence; DataSequenceSource cuts it off before asking the object
// for the table.
constexpr std::string_view kDataSequencePrefix = ">DS:";
// A data-sequence summary table holds the depth in its column 3.
constexpr std::int32_t kSequenceDepthColumn = 3;
// Decimals with which the X, Y, angle and parameter values are written to the result tables.
constexpr std::int32_t kSeriesDecimals = 6;

// "$name$" with no further "$": the name, else empty.
std::string_view FieldReferenceName(std::string_view AFormula) {
  // Three characters are the least that can hold a name: "$$" has both signs but nothing between
  // them.
  if (AFormula.size() < 3 || AFormula.front() != '$' || AFormula.back() != '$') return {};
  // "$PB$" gives "PB". For "$A$+$B$" the inner part is "A$+$B", whose dollar signs show that it is
  // a formula, so the result is empty. The result is a view into AFormula and is valid as long as
  // that text.
  const std::string_view name = AFormula.substr(1, AFormula.size() - 2);
  return name.find('$') == std::string_view::npos ? name : std::string_view();
}

// The X axis' chart parameter when it builds categories from the records.
const TGClass_GDChartParameter* CategoriesParameter(const TGClass_GDChartAxis* AXAxis) {
  // Null here means that no category texts are written. It doesn't mean that the axis has no
  // categories: with an empty label the records still build them, which BuildsCategories records
  // separately.
  const TGClass_GDChartParameter* parameter = AXAxis != nullptr ? AXAxis->GetChartParameter() : nullptr;
  if (parameter == nullptr || !parameter->RecordsBuildXCategories() || parameter->CategoriesLabel().empty())
    return nullptr;
  return parameter;
}

// What one run needs, gathered by MakeXYSerie. The pointers and text views own nothing, so the
// objects and strings behind them must outlive the writer.
struct TXYSerieSettings {
  TGClass_VarnikObject* Object;
  std::string_view UnitSystem;
  const TGClass_PreSelection* PreSelection;
  const TGClass_GDChartParameter* Categories;  // null without categories
  bool BuildsCategories;                       // the X parameter's RecordsBuildXCategories
  // Used for X in place of XFormula when BuildsCategories is set.
  std::string_view DistanceFormula;
  std::string_view XFormula, YFormula, TextMacro, SortField;
  // Labels is set only with both an object and a text macro. Interpret is off for data sequences
  // and dynamic measurement data, and DataSequences turns on the depth check and the depth
  // columns.
  bool Labels, Interpret, DataSequences;
};

// The source table's rows as series records (step 3 of the XY maker).
class TXYSerieWriter {
 public:
  TXYSerieWriter(const TXYSerieSettings& ASettings, TGClass_Table& ASource, TGClass_Table& AResult)
      : S(ASettings), FSource(ASource), FResult(AResult) {}

  // Prepares the value sources, the label copy and the interpretation once, then reads each row
  // and appends those that yield both coordinates. Sorting comes last, over the finished result.
  void Run() {
    if (FSource.GetRecordCount() == 0) return;
    // -1 stands for no sorting; a negative index from the search has the same effect, as the later
    // steps test for 0 or more.
    const std::int32_t sortColumn = S.SortField.empty() ? -1 : FSource.FindFieldIndex(S.SortField);
    // Categories without a distance formula put every point at X 0.
    std::unique_ptr<TSeriesValueSource> x;
    if (!S.BuildsCategories)
      x = std::make_unique<TSeriesValueSource>(S.XFormula, FSource);
    else if (!S.DistanceFormula.empty())
      x = std::make_unique<TSeriesValueSource>(S.DistanceFormula, FSource);
    TSeriesValueSource y(S.YFormula, FSource);
    // The depth selection needs the object to judge it, so without one no row is filtered by
    // depth.
    const bool depthChecked = S.DataSequences && S.Object != nullptr;
    // The label copy is taken before the value interpretation, as the labels read the raw values.
    std::unique_ptr<TGClass_Table> labelSource;
    if (S.Labels || S.Categories != nullptr) {
      labelSource = TG_Varnik::CreateRoot<TGClass_Table>();
      labelSource->AssignClass(&FSource);
      if (S.Interpret) labelSource->MakeInterpretation(kLabelInterpretation);
    }
    // Changes the source table itself, so the legend macros that MakeXYSerie fills afterwards also
    // work on the interpreted values.
    if (S.Interpret) FSource.MakeInterpretation(kValueInterpretation);
    // Index i addresses the same record in the source and in the label copy. Neither table may be
    // sorted or thinned out before the loop ends, or points would get the labels of other records.
    for (std::int32_t i = 0; i < FSource.GetRecordCount(); ++i) {
      // Leaves the loop but not the method: the points gathered so far are still sorted.
      if (RequestCancelled()) break;
      TGClass_Record& record = *FSource.GetRecord(i);
      if (depthChecked &&
          !S.Object->LAYERS_CheckDepthSelection(S.PreSelection, record.GetValueReal(kSequenceDepthColumn)))
        continue;
      // X keeps this 0 when there is no X source.
      double xValue = 0, yValue = 0;
      // A value that cannot be read drops the record before anything is appended, so the result
      // can have fewer rows than the source.
      if (x != nullptr && !x->Read(record, xValue)) continue;
      if (!y.Read(record, yValue)) continue;
      try {
        Append(record, xValue, yValue, sortColumn, labelSource.get(), i);
      } catch (const std::exception&) {
        // One record that cannot be appended costs that point only.
      }
    }
    // The type comes from the source field, because PrepareXYSeriePictures declares the result's
    // columns as "C". Compared as text, "10" would come before "9".
    if (sortColumn >= 0) {
      const TGClass_FieldDef* sortField = FSource.GetFieldDefs()->FieldDef(sortColumn);
      FResult.SortBySingleField(kXYSerieSortColumn, static_cast<char>(sortField->Field_TypeC()));
    }
  }

 private:
  // Writes one result row. X and Y come in already calculated; the sort value and the depth are
  // copied from the source record, and the texts are translated from the label copy's record at
  // the same index.
  void Append(const TGClass_Record& ARecord, double X, double Y, std::int32_t ASortColumn,
              TGClass_Table* ALabelSource, std::int32_t AIndex) {
    TGClass_Record& out = *FResult.AppendRecord();
    out.SetValueReal(kXYSerieXColumn, X, kSeriesDecimals);
    out.SetValueReal(kXYSerieYColumn, Y, kSeriesDecimals);
    if (ASortColumn >= 0) out.SetValue(kXYSerieSortColumn, ARecord.GetValue(ASortColumn));
    // Translate calls the object without a test of its own, so the object is checked here.
    if (ALabelSource != nullptr && S.Object != nullptr) {
      TGClass_Record* labelRecord = ALabelSource->GetRecord(AIndex);
      if (S.Labels) out.SetValue(kXYSerieLabelColumn, Translate(S.TextMacro, labelRecord, *ALabelSource));
      if (S.Categories != nullptr)
        out.SetValue(kXYSerieCategoryColumn, Translate(S.Categories->CategoriesLabel(), labelRecord, *ALabelSource));
    }
    // For data sequences X and Y are stored twice, in the point's columns and in the sequence
    // columns, next to the depth they belong to.
    if (S.DataSequences) {
      out.SetValue(kXYSerieDepthColumn, ARecord.GetValue(kSequenceDepthColumn));
      out.SetValueReal(kXYSerieSequenceXColumn, X, kSeriesDecimals);
      out.SetValueReal(kXYSerieSequenceYColumn, Y, kSeriesDecimals);
    }
  }

  // Needs S.Object to be set. The table's structure goes along with the record so that the macro's
  // field names can be resolved.
  std::string Translate(std::string_view AMacro, TGClass_Record* ARecord, const TGClass_Table& ATable) const {
    return S.Object->TRANSLATE_RecordData(AMacro, 0, S.UnitSystem, ARecord, ATable.GetTableStructure(),
                                          {to_UseChar13});
  }

  // The writer holds references only. MakeXYSerie creates and runs it in a single statement, while
  // the settings and both tables are alive.
  const TXYSerieSettings& S;
  TGClass_Table& FSource;
  TGClass_Table& FResult;
};

// The data-sequence summary table of the sequences the two formulas name.
std::unique_ptr<TGClass_Table> DataSequenceSource(const TGClass_VarnikObject& AObject, std::string_view AXFormula,
                                                  std::string_view AYFormula, std::string_view AUnitSystem) {
  TStringList names;
  AddMacroNames(AXFormula, names, false);
  AddMacroNames(AYFormula, names, false);
  // ">DS:GR" becomes "GR"; a name without the prefix stays as it is. The cleaned list then serves
  // both to create the table and to fill it, so the two steps agree on the sequences.
  for (int i = 0; i < names.Count(); ++i)
    if (names[i].starts_with(kDataSequencePrefix)) names.Put(i, names[i].substr(kDataSequencePrefix.size()));
  std::unique_ptr<TGClass_Table> table = AObject.DATASEQ_CreateSummaryTable(names, AUnitSystem);
  // Without a table nothing is filled and null is returned; MakeXYSerie then goes on with an empty
  // table.
  if (table != nullptr) AObject.DATASEQ_FillSummaryTable(names, *table);
  return table;
}

}  // namespace

// Fills the work table from the query if there is one, else from the measurement lists. When both
// are given the query wins and the ID list is not used. ASummaryOptions applies to the lists,
// AQueryOptions to the query.
bool LoadSeriesWorkTable(TGClass_MesdataInvidList& AList, const TGClass_VarnikObject* AVarnikObject,
                         const TGClass_GQSingleQuery* ASourceSingleQuery, TGQResultObjectType AActFrameObjectType,
                         std::string_view AActFrameObjectID, std::uint8_t AINVIDType, const TStringList& AINVIDList,
                         const TStringList& ADATTYPESList, const TGClass_PreSelection* APreSelection,
                         std::string_view ATableSelectionString, TSVO_InterpretationTypes ASummaryOptions,
                         TSVO_InterpretationTypes AQueryOptions, TGClass_Table& AWorkTable) {
  // False means that there was nothing to load from; the series makers then return without
  // touching the result or the legend macros.
  if (AINVIDList.Empty() && ASourceSingleQuery == nullptr) return false;
  // Pre-selections and selection texts select rows of the table in memory; they never reach SQL.
  if (ASourceSingleQuery != nullptr) {
    // The query receives the list in any case; without a pre-selection it is empty.
    TStringList selectors;
    if (APreSelection != nullptr) APreSelection->AddSelectorsToList(selectors);
    ASourceSingleQuery->GetActFrameResult(AActFrameObjectType, AActFrameObjectID, &selectors, ATableSelectionString,
                                          AQueryOptions, AWorkTable);
  } else {
    MakeSummaryTable(AList, AVarnikObject, AINVIDType, AINVIDList, ADATTYPESList, APreSelection,
                     ATableSelectionString, ASummaryOptions, AWorkTable, "", "", true);
  }
  // True says that a source was asked, not that it had rows. Callers must still expect an empty
  // table.
  return true;
}

void PrepareXYSeriePictures(TGClass_Table& APictures) {
  TGClass_FieldDefs* fields = APictures.GetFieldDefs();
  // A table that already has fields is left alone, so a repeated call adds no second set.
  if (fields->FieldCount() > 0) return;
  // The order fixes the column numbers, from X at 0 to CATEGORY at 7. DEPTH must stay at 3, the
  // index at which the legend colouring looks for it; a new name belongs at the end.
  for (const char* name : {"X", "Y", "LABEL", "DEPTH", "SEQX", "SEQY", "SORT", "CATEGORY"})
    fields->AddField(name, "C", 254, 0);
}

// Picks one of two ways to read the value. A formula that is just one known field, such as "$PB$",
// is read directly by index; anything else, including a field name the table lacks, goes to a
// parser that is set up once here and reused for each record.
TSeriesValueSource::TSeriesValueSource(std::string_view AFormula, const TGClass_Table& ATable,
                                       TFormulaCalculationOptions AFormulaOptions) {
  const std::string_view field = FieldReferenceName(AFormula);
  if (!field.empty()) FFieldIndex = ATable.FindFieldIndex(field);
  if (FFieldIndex >= 0) return;
  FParser = TG_Varnik::CreateRoot<TGClass_MacroParser>();
  FParser->InitializeRecordFormula(AFormula, *ATable.GetFieldDefs(), AFormulaOptions);
}

// Defaulted here, where the parser's class is fully declared, because deleting it through its
// owning pointer needs the complete type.
TSeriesValueSource::~TSeriesValueSource() = default;

// AValue is overwritten even when the result is false, so a caller may use it only after true.
bool TSeriesValueSource::Read(TGClass_Record& ARecord, double& AValue) {
  bool ok = false;
  AValue = FFieldIndex >= 0 ? ARecord.GetValueReal(FFieldIndex, ok) : FParser->CalculateRecordFormula(ARecord, ok);
  return ok;
}

// Works in three steps: choose the source table, write its rows as points through TXYSerieWriter,
// then fill the legend macros from the same table. The result is appended to, not emptied, and its
// columns must exist before the call.
void MakeXYSerie(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* AVarnikObject, std::string_view AUnitSystem,
                 const TGClass_GQSingleQuery* ASourceSingleQuery, TGQResultObjectType AActFrameObjectType,
                 std::string_view AActFrameObjectID, bool AIsDataSeqXYChart, bool AIsDynamicMeasurementDataXYChart,
                 std::uint8_t AINVIDType, const TStringList& AINVIDList, const TStringList& ADATTYPESList,
                 const TGClass_PreSelection* APreSelection, std::string_view ATableSelectionString,
                 const TGClass_GDChartAxis* AXAxis, const TGClass_GDChartAxis* /*AYAxis: its formula comes in AYFormula*/,
                 std::string_view AXFormula, std::string_view AYFormula, std::string_view ATextMacro,
                 std::string_view ASortField, TGClass_LegendMacros* ALegendMacros, TGClass_Table& AResultTable) {
  const TGClass_GDChartParameter* xParameter = AXAxis != nullptr ? AXAxis->GetChartParameter() : nullptr;
  // Kept in a local string because the settings store only a view of it, which must stay valid
  // until the writer has run.
  const std::string distanceFormula = xParameter != nullptr ? xParameter->DistanceFormula() : std::string();
  const TXYSerieSettings settings{AVarnikObject,
                                  AUnitSystem,
                                  APreSelection,
                                  AVarnikObject != nullptr ? CategoriesParameter(AXAxis) : nullptr,
                                  xParameter != nullptr && xParameter->RecordsBuildXCategories(),
                                  distanceFormula,
                                  AXFormula,
                                  AYFormula,
                                  ATextMacro,
                                  ASortField,
                                  AVarnikObject != nullptr && !ATextMacro.empty(),
                                  !AIsDataSeqXYChart && !AIsDynamicMeasurementDataXYChart,
                                  AIsDataSeqXYChart};
  // Stays empty for data sequences, dynamic data and queries; only a series from measurement lists
  // passes on an ID, the first of its list.
  std::string legendINVID;
  std::unique_ptr<TGClass_Table> source;
  if (AIsDataSeqXYChart) {
    if (AVarnikObject != nullptr) source = DataSequenceSource(*AVarnikObject, AXFormula, AYFormula, AUnitSystem);
  } else if (AIsDynamicMeasurementDataXYChart) {
    // The object's dynamic measurement data have no class on the server yet: no rows.
  } else {
    source = TG_Varnik::CreateRoot<TGClass_Table>();
    // Nothing to load ends the whole call: no points are written and the legend macros keep their
    // state.
    if (!LoadSeriesWorkTable(AList, AVarnikObject, ASourceSingleQuery, AActFrameObjectType, AActFrameObjectID,
                             AINVIDType, AINVIDList, ADATTYPESList, APreSelection, ATableSelectionString,
                             {tsvo_MakeLayerSelection}, {}, *source))
      return;
    if (ASourceSingleQuery == nullptr && !AINVIDList.Empty()) legendINVID = AINVIDList[0];
  }
  // Gives the two steps below a table to refer to when none was made. The writer returns at once
  // on its zero records, and the legend macros are still filled.
  if (source == nullptr) source = TG_Varnik::CreateRoot<TGClass_Table>();
  TXYSerieWriter(settings, *source, AResultTable).Run();
  FillLegendMacros(AList, AVarnikObject, AUnitSystem, ASourceSingleQuery, AINVIDType, legendINVID, &ADATTYPESList,
                   APreSelection, AXFormula, AYFormula, ALegendMacros, nullptr, *source);
}

namespace {

// The labels of a series: the working table's copy in the label interpretation, translated
// record by record.
class TSeriesLabelTexts {
 public:
  // Takes the copy only when there is both an object and a macro, so a series without labels is
  // spared copying the table. The unit system and macro are kept as views and must outlive this
  // object.
  TSeriesLabelTexts(TGClass_VarnikObject* AObject, std::string_view AUnitSystem, std::string_view ATextMacro,
                    const TGClass_Table& ASource)
      : FObject(AObject), FUnitSystem(AUnitSystem), FTextMacro(ATextMacro) {
    if (FObject == nullptr || FTextMacro.empty()) return;
    FCopy = TG_Varnik::CreateRoot<TGClass_Table>();
    FCopy->AssignClass(&ASource);
    FCopy->MakeInterpretation(kLabelInterpretation);
  }
  bool On() const { return FCopy != nullptr; }
  // May be called only when On() is true, as it uses the object and the copy untested. AIndex is
  // the record's index in the source at the time of copying.
  std::string Text(std::int32_t AIndex) const {
    return FObject->TRANSLATE_RecordData(FTextMacro, 0, FUnitSystem, FCopy->GetRecord(AIndex),
                                         FCopy->GetTableStructure(), {to_UseChar13});
  }

 private:
  TGClass_VarnikObject* FObject;
  std::string_view FUnitSystem;
  std::string_view FTextMacro;
  std::unique_ptr<TGClass_Table> FCopy;
};

// A query has no measurement list behind it, so its ID is empty even if a list was passed along.
std::string FirstINVID(const TGClass_GQSingleQuery* ASourceSingleQuery, const TStringList& AINVIDList) {
  return ASourceSingleQuery == nullptr && !AINVIDList.Empty() ? AINVIDList[0] : std::string();
}

}  // namespace

// Adds just the columns that are not there yet: with two fields present and a count of 5 it adds
// F2, F3 and F4. A table that is already wide enough is not changed.
void PrepareSeriePictureColumns(TGClass_Table& APictures, std::int32_t AColumnCount) {
  TGClass_FieldDefs* fields = APictures.GetFieldDefs();
  for (std::int32_t i = fields->FieldCount(); i < AColumnCount; ++i) fields->AddField("F" + std::to_string(i), "C", 254, 0);
}

// Follows the same path as the XY series, with a value and an angle for each record in place of X
// and Y. It makes its own result columns and does not interpret the source's values.
void MakeCircleSerie(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* AVarnikObject, std::string_view AUnitSystem,
                     const TGClass_GQSingleQuery* ASourceSingleQuery, TGQResultObjectType AActFrameObjectType,
                     std::string_view AActFrameObjectID, std::uint8_t AINVIDType, const TStringList& AINVIDList,
                     const TStringList& ADATTYPESList, const TGClass_PreSelection* APreSelection,
                     std::string_view ATableSelectionString, const TGClass_GDChartAxisCircle* XAxis,
                     const TGClass_AngleParam* AAngleParam, std::string_view TextMacro, std::string_view SortField,
                     TGClass_LegendMacros* ALegendMacros, TGClass_Table& AResultTable) {
  auto source = TG_Varnik::CreateRoot<TGClass_Table>();
  if (!LoadSeriesWorkTable(AList, AVarnikObject, ASourceSingleQuery, AActFrameObjectType, AActFrameObjectID, AINVIDType,
                           AINVIDList, ADATTYPESList, APreSelection, ATableSelectionString, {tsvo_MakeLayerSelection},
                           {}, *source))
    return;
  const TGClass_GDChartParameter* radius = XAxis != nullptr ? XAxis->ChartParameter() : nullptr;
  // A missing axis or angle parameter counts as an empty formula. Both texts are needed after the
  // loop's set-up as well, since the value formula also goes to the legend macros.
  const std::string valueFormula = radius != nullptr ? radius->Formula() : std::string();
  const std::string angleFormula = AAngleParam != nullptr ? AAngleParam->Formula() : std::string();
  PrepareSeriePictureColumns(AResultTable, kCircleSerieColumnCount);
  if (source->GetRecordCount() > 0) {
    const std::int32_t sortColumn = SortField.empty() ? -1 : source->FindFieldIndex(SortField);
    TSeriesValueSource value(valueFormula, *source);
    TSeriesValueSource angle(angleFormula, *source);
    // Makes its copy before the loop, so the labels are looked up by the same index i as the
    // records.
    const TSeriesLabelTexts labels(AVarnikObject, AUnitSystem, TextMacro, *source);
    for (std::int32_t i = 0; i < source->GetRecordCount(); ++i) {
      if (RequestCancelled()) break;
      TGClass_Record& record = *source->GetRecord(i);
      double v = 0, a = 0;
      // A point needs both numbers. If the value fails, the angle is not calculated at all.
      if (!value.Read(record, v) || !angle.Read(record, a)) continue;
      try {
        TGClass_Record& out = *AResultTable.AppendRecord();
        // The value and the angle are each written to two columns, so both pairs start out equal.
        for (const std::int32_t column : {kCircleSerieValueColumn, kCircleSerieValueCopyColumn})
          out.SetValueReal(column, v, kSeriesDecimals);
        for (const std::int32_t column : {kCircleSerieAngleColumn, kCircleSerieAngleCopyColumn})
          out.SetValueReal(column, a, kSeriesDecimals);
        if (sortColumn >= 0) out.SetValue(kCircleSerieSortColumn, record.GetValue(sortColumn));
        if (labels.On()) out.SetValue(kCircleSerieLabelColumn, labels.Text(i));
      } catch (const std::exception&) {
        // One record that cannot be appended costs that point only.
      }
    }
    if (sortColumn >= 0) {
      const TGClass_FieldDef* sortField = source->GetFieldDefs()->FieldDef(sortColumn);
      // Sorted by the type of the source field, since the result's own columns are all declared as
      // "C".
      AResultTable.SortBySingleField(kCircleSerieSortColumn, static_cast<char>(sortField->Field_TypeC()));
    }
  }
  FillLegendMacros(AList, AVarnikObject, AUnitSystem, ASourceSingleQuery, AINVIDType,
                   FirstINVID(ASourceSingleQuery, AINVIDList), &ADATTYPESList, APreSelection, valueFormula, "",
                   ALegendMacros, nullptr, *source);
}

// Makes one result row per sample, with a position and a value for each chart parameter. Formulas
// are evaluated on the interpreted table, and a sample missing even one value is left out as a
// whole.
void MakeSchoellerSerie(TGClass_MesdataInvidList& AList, TGClass_VarnikObject* AVarnikObject,
                        std::string_view AUnitSystem, const TGClass_GQSingleQuery* ASourceSingleQuery,
                        TGQResultObjectType AActFrameObjectType, std::string_view AActFrameObjectID,
                        std::uint8_t AINVIDType, const TStringList& AINVIDList, const TStringList& ADATTYPESList,
                        const TGClass_PreSelection* APreSelection, std::string_view ATableSelectionString,
                        TGClass_GDChartSchoeller& SchoellerChart, TGClass_LegendMacros* ALegendMacros,
                        TGClass_Table& AResultTable) {
  auto source = TG_Varnik::CreateRoot<TGClass_Table>();
  if (!LoadSeriesWorkTable(AList, AVarnikObject, ASourceSingleQuery, AActFrameObjectType, AActFrameObjectID, AINVIDType,
                           AINVIDList, ADATTYPESList, APreSelection, ATableSelectionString, {tsvo_MakeLayerSelection},
                           {}, *source))
    return;
  const TGClass_SchoellerChartParams* params = SchoellerChart.SchoellerChartParams();
  const std::int32_t paramCount = params != nullptr ? params->ParamCount() : 0;
  // With StartOnAxis three parameters stand at positions 0, 1 and 2, otherwise at 1, 2 and 3.
  const std::int32_t positionOffset = SchoellerChart.StartOnAxis() ? 0 : 1;
  // Each parameter takes two columns, position then value: parameter 0 uses columns 0 and 1,
  // parameter 2 uses 4 and 5, so three parameters need six.
  PrepareSeriePictureColumns(AResultTable, 2 * paramCount);
  source->MakeInterpretation(kValueInterpretation);
  // Each formula is parsed once for the whole table.
  std::vector<std::unique_ptr<TGClass_MacroParser>> parsers;
  // One parser is added for each parameter in order, so parser j always belongs to parameter j.
  for (std::int32_t j = 0; j < paramCount; ++j) {
    parsers.push_back(TG_Varnik::CreateRoot<TGClass_MacroParser>());
    const TGClass_SchoellerChartParam* param = params->Param(j);
    parsers.back()->InitializeRecordFormula(param != nullptr ? param->Formula() : std::string(),
                                            *source->GetFieldDefs(), {});
  }
  for (std::int32_t i = 0; i < source->GetRecordCount(); ++i) {
    if (RequestCancelled()) break;
    try {
      TGClass_Record& record = *source->GetRecord(i);
      // Cleared for each record, so after the run it holds the messages of the last record
      // handled, not of the whole table.
      SchoellerChart.Protokoll.clear();
      bool complete = true;
      // Goes on after a failure so that the protocol names each formula that could not be
      // processed for this record, not just the first.
      for (std::int32_t j = 0; j < paramCount; ++j) {
        TGClass_SchoellerChartParam& param = *params->Param(j);
        bool ok = false;
        // The value is parked in the chart's own parameter until the row is written. After the run
        // the parameters therefore keep the numbers of the last record calculated.
        param.RuntimeValue = parsers[static_cast<std::size_t>(j)]->CalculateRecordFormula(record, ok);
        if (ok) continue;
        SchoellerChart.Protokoll += GetResourceTextFmt(kMsgFormulaNotProcessed, {param.Formula()}) + "\r\n";
        complete = false;
      }
      // The row is appended only after this test, so an incomplete sample leaves no half-filled
      // row behind.
      if (!complete) continue;
      TGClass_Record& out = *AResultTable.AppendRecord();
      for (std::int32_t j = 0; j < paramCount; ++j) {
        out.SetValue(2 * j, std::to_string(j + positionOffset));
        out.SetValueReal(2 * j + 1, params->Param(j)->RuntimeValue, kSeriesDecimals);
      }
    } catch (const std::exception&) {
      // One record that cannot be handled costs that sample only.
    }
  }
  // A Schoeller series has one formula per parameter, not an X and a Y formula, so both are passed
  // empty.
  FillLegendMacros(AList, AVarnikObject, AUnitSystem, ASourceSingleQuery, AINVIDType,
                   FirstINVID(ASourceSingleQuery, AINVIDList), &ADATTYPESList, APreSelection, "", "", ALegendMacros,
                   nullptr, *source);
}

}  // namespace varnik
