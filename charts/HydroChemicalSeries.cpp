// The triangle and hydrochemical series from measurement lists. The working table is loaded
// once per call; the parameter set evaluates one sample at a time and the series keep only the
// coordinates of the samples it finds feasible.
#include "charts/HydroChemicalSeries.h"

#include <exception>
#include <memory>
#include <string>

#include "catalogues/evaluation/MacroParser.h"
#include "charts/ChartMeasurementSeries.h"
#include "charts/hydrochemistry/DiagParams.h"
#include "charts/hydrochemistry/ExtendedDurovChart.h"
#include "charts/hydrochemistry/TernaryCharts.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/legends/LegendMacroFilling.h"
#include "graphics/axes/ChartParams.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// Turns measurement rows into chart points, one result record per plotted sample. A maker loads a
// working table, evaluates it row by row, writes coordinates and usually a label, and hands the
// same table to the legend. The Piper, Durov and genesis makers share one walk and one append
// step; the triangle and extended Durov makers run their own loops. The parameter set is the
// shared state: field indices come first, then the record's values, then the calculation, and only
// then are feasibility and results read. The classification functions follow the same order for a
// single record.
constexpr std::int32_t kSeriesDecimals = 6;
// The triangle's corner constants, exactly as stored charts were plotted with.
constexpr double kTriangleHeight = 0.866, kTriangleSide = 1.732;

// The legend gets just the first id of the list. When a single query supplies the rows, or the
// list is empty, it gets an empty id; the emptiness test also guards index 0.
std::string_view LegendINVID(const TMeasurementSeriesSource& ASource) {
  return ASource.SourceSingleQuery == nullptr && !ASource.INVIDList.Empty() ? std::string_view(ASource.INVIDList[0])
                                                                            : std::string_view();
}

// Runs after the rows are processed, so the legend sees the working table with the interpretations
// the maker has applied by then, not the values as first loaded.
void FillSeriesLegend(const TMeasurementSeriesSource& ASource, TGClass_LegendMacros* ALegendMacros,
                      TGClass_Table& AWorkTable) {
  FillLegendMacros(ASource.List, ASource.VarnikObject, ASource.UnitSystem, ASource.SourceSingleQuery,
                   ASource.INVIDType, LegendINVID(ASource), &ASource.DATTYPESList, ASource.PreSelection, "", "",
                   ALegendMacros, nullptr, AWorkTable);
}

// The working table of a series; null when there is no source or no row.
std::unique_ptr<TGClass_Table> LoadWorkTable(const TMeasurementSeriesSource& ASource,
                                             TSVO_InterpretationTypes AOptions) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  if (!LoadSeriesWorkTable(ASource.List, ASource.VarnikObject, ASource.SourceSingleQuery, ASource.ActFrameObjectType,
                           ASource.ActFrameObjectID, ASource.INVIDType, ASource.INVIDList, ASource.DATTYPESList,
                           ASource.PreSelection, ASource.TableSelectionString, AOptions, AOptions, *table))
    return nullptr;
  // A table without rows counts as no source. The makers return on null, so in that case neither
  // the result table nor the legend is touched.
  if (table->GetRecordCount() == 0) return nullptr;
  return table;
}

// The record and the structure must belong to the same table, since the structure describes the
// columns the macro reads from the record.
std::string TranslateLabel(TGClass_VarnikObject& AObject, std::string_view AMacro, std::string_view AUnitSystem,
                           TGClass_Record& ARecord, TGClass_TableStructure* AStructure) {
  return AObject.TRANSLATE_RecordData(AMacro, 0, AUnitSystem, &ARecord, AStructure, {to_UseChar13});
}

// The hydrochemical makers' common walk: the parameter set's fields, then one record operation
// per row, then the legend.
template <class TRecordOperation>
void MakeHydroChemicalSerie(const TMeasurementSeriesSource& ASource, TGClass_DiagParams& AParams,
                            TGClass_LegendMacros* ALegendMacros, TRecordOperation&& ARecordOperation) {
  const std::unique_ptr<TGClass_Table> work = LoadWorkTable(ASource, kHydrochemicalInterpretation);
  if (work == nullptr) return;
  // One lookup serves the whole loop because all rows share the table's fields. False keeps the
  // data-type prefixes in the comparison, whereas EvaluateClassifiedRecord passes true to cut
  // them.
  AParams.InitFieldIndices(*work->GetFieldDefs(), false);
  for (std::int32_t i = 0; i < work->GetRecordCount(); ++i)
    ARecordOperation(*work->GetRecord(i), work->GetTableStructure());
  // The legend is filled even when no sample was feasible; having at least one row in the working
  // table is enough.
  FillSeriesLegend(ASource, ALegendMacros, *work);
}

// A feasible sample's record: its point columns, then the label.
template <class TWriteColumns>
void AppendFeasibleRecord(TGClass_DiagParams& AParams, TGClass_Record& AInputRecord,
                          TGClass_TableStructure* ATableStructure, std::string_view ATextMacro,
                          std::string_view AUnitSystem, TGClass_Table& AResultTable,
                          TGClass_VarnikObject* AVarnikObject, TWriteColumns&& AWriteColumns) {
  // The answer belongs to the last calculation, so the caller must have set the values and
  // calculated for this very record. Testing before the append keeps empty rows out of the result
  // table.
  if (!AParams.GetDurchfuehrbar()) return;
  TGClass_Record& out = *AResultTable.AppendRecord();
  AWriteColumns(out);
  // Comes last because it may re-interpret the input record; the coordinates were calculated
  // before that and are not affected.
  AttachTextToGroundWaterChartRecord(AInputRecord, out, ATableStructure, ATextMacro, AUnitSystem, AVarnikObject);
}

// Y goes into the column right after X, so the column enum must keep each pair adjacent: 0 and 1,
// 3 and 4, 5 and 6. Column 2 between the first two pairs is the label.
void SetPoint(TGClass_Record& ARecord, std::int32_t AXColumn, double X, double Y) {
  ARecord.SetValueReal(AXColumn, X, kSeriesDecimals);
  ARecord.SetValueReal(AXColumn + 1, Y, kSeriesDecimals);
}

// The fields of the record's own table; null when it is in none.
const TGClass_FieldDefs* RecordFieldDefs(const TGClass_Record& ARecord) {
  // Each link from the record to its fields may be missing: the table, its structure or the
  // definitions. The first gap ends the chain with null.
  const IVarnikRecordTable* table = ARecord.GetParentTable();
  const TGClass_TableStructure* structure = table != nullptr ? table->GetRecordTableStructure() : nullptr;
  return structure != nullptr ? structure->GetFieldDefs() : nullptr;
}

// A missing part, axis or parameter yields an empty formula instead of an error here;
// ExtensionValue then passes that text on to the parser.
std::string AxisFormula(const TGClass_GDChartDurovXYPart* APart) {
  const TGClass_GDChartAxis* axis = APart != nullptr ? APart->GDChartAxis() : nullptr;
  const TGClass_GDChartParameter* parameter = axis != nullptr ? axis->GetChartParameter() : nullptr;
  return parameter != nullptr ? parameter->Formula() : std::string();
}

// One formula of the extension on the record; the error text names the formula.
std::string ExtensionValue(const TGClass_GDChartDurovXYPart* APart, TGClass_Record& ARecord,
                           const TGClass_FieldDefs& AFieldDefs, double& AValue) {
  const std::string formula = AxisFormula(APart);
  bool ok = false;
  // AValue is overwritten whether or not the formula succeeds, so callers must look at the
  // returned text before using the number.
  AValue = TGClass_MacroParser::CalculateFormulaOnRecord(formula, ARecord, AFieldDefs, ok, {});
  return ok ? std::string() : GetResourceTextFmt(kMsgFormulaNotProcessed, {formula});
}

// The extended Durov point of one record written into AResult; the error text, empty on success.
std::string FillDurovNRecord(TGClass_GDChartDurovN& ADurovN, TGClass_Record& ARecord,
                             const TGClass_FieldDefs& AFieldDefs, TGClass_Record& AResult) {
  const TGClass_GDChartTriangleDurov* left = ADurovN.GDChartTriangleDurovLeft();
  const TGClass_GDChartTriangleDurov* top = ADurovN.GDChartTriangleDurovTop();
  if (left == nullptr || top == nullptr) return GetResourceText(kMsgMissingAxisParameter);
  // The first failing triangle decides the message, and the second is not tried after an error.
  // AResult may then be partly filled, which is why MakeDurovNSerie deletes the row.
  std::string error = left->AddToResultRecord(ARecord, AResult, AFieldDefs, false);
  if (error.empty()) error = top->AddToResultRecord(ARecord, AResult, AFieldDefs, true);
  // Without the extension the record is complete once both triangles are written; the bottom and
  // right columns are left alone.
  if (!error.empty() || !ADurovN.UseExt()) return error;
  const TGClass_GDChartDurovExt* ext = ADurovN.GDChartDurovExt();
  double right = 0, bottom = 0;
  error = ExtensionValue(ext->GDChartDurovXYRight(), ARecord, AFieldDefs, right);
  if (error.empty()) error = ExtensionValue(ext->GDChartDurovXYBottom(), ARecord, AFieldDefs, bottom);
  if (!error.empty()) return error;
  // Both axis values are written only after both formulas have succeeded, so a failure in the
  // second leaves neither column set.
  AResult.SetValueReal(kDurovNBottomValueColumn, bottom);
  AResult.SetValueReal(kDurovNRightValueColumn, right);
  return {};
}

// The record's sample evaluated with the fields of its own table, their data-type prefixes cut;
// false when it is in no table or not feasible.
template <class TCalculate>
bool EvaluateClassifiedRecord(TGClass_DiagParams& AParams, const TGClass_Record& AInputRecord, TCalculate&& ACalculate) {
  const TGClass_FieldDefs* fields = RecordFieldDefs(AInputRecord);
  if (fields == nullptr) return false;
  // Looked up again for each record, because successive calls may bring records from different
  // tables. The parameter set keeps these indices afterwards; the series walk sets its own before
  // its first row.
  AParams.InitFieldIndices(*fields, true);
  AParams.SetValuesFromRecord(AInputRecord);
  ACalculate();
  // Feasibility is known only after ACalculate has run on the values just set; a false result
  // tells the caller to ignore the coordinates.
  return AParams.GetDurchfuehrbar();
}

}  // namespace

void PrepareHydroChemicalSeriePictures(TGClass_Table& APictures) {
  // The position in this list is the column number, so the order must match the column enum:
  // BOTTOM is entry 8 and RIGHT entry 9, as the extended Durov columns expect.
  static constexpr const char* kNames[kHydroSerieColumnCount] = {"X",  "Y",  "LABEL", "X2",     "Y2",    "X3",
                                                                 "Y3", "X4", "BOTTOM", "RIGHT", "Y4"};
  TGClass_FieldDefs* fields = APictures.GetFieldDefs();
  // Starts at the present field count, so existing columns are counted, not compared by name. A
  // table with 3 fields receives X2 to Y4, eight more; one with 11 or more receives nothing.
  for (std::int32_t i = fields->FieldCount(); i < kHydroSerieColumnCount; ++i) fields->AddField(kNames[i], "C", 254, 0);
}

void MakeTriangleSerie(const TMeasurementSeriesSource& ASource, std::string_view LeftEdge, std::string_view UpperEdge,
                       std::string_view RightEdge, std::string_view TextMacro, TGClass_LegendMacros* LegendMacros,
                       TGClass_Table& ResultTable) {
  // Loaded without any interpretation, because the label copy below needs the stored values and
  // can only be taken before the working table is converted.
  const std::unique_ptr<TGClass_Table> work = LoadWorkTable(ASource, {});
  if (work == nullptr) return;
  // The labels read the values as stored, before the value interpretation.
  std::unique_ptr<TGClass_Table> labelSource;
  // The second table is built only if a label will be written, which takes both an object to
  // translate with and a macro.
  if (ASource.VarnikObject != nullptr && !TextMacro.empty()) {
    labelSource = TG_Varnik::CreateRoot<TGClass_Table>();
    labelSource->AssignClass(work.get());
    labelSource->MakeInterpretation(kLabelInterpretation);
  }
  work->MakeInterpretation(kValueInterpretation);
  // Created after the value interpretation, so that the three corner formulas work on interpreted
  // values.
  TSeriesValueSource left(LeftEdge, *work), upper(UpperEdge, *work), right(RightEdge, *work);
  for (std::int32_t i = 0; i < work->GetRecordCount(); ++i) {
    TGClass_Record& record = *work->GetRecord(i);
    double l = 0, u = 0, r = 0;
    // A row needs all three corner values; reading stops at the first one that fails and the row
    // gives no point.
    if (!left.Read(record, l) || !upper.Read(record, u) || !right.Read(record, r)) continue;
    const double sum = l + u + r;
    // Guards the division below: shares of a zero total are undefined.
    if (sum == 0) continue;
    // Only two shares are needed, since the left corner's share is the rest up to 1.
    const double x1 = r / sum, y1 = u / sum;
    try {
      TGClass_Record& out = *ResultTable.AppendRecord();
      // The upper share moves the point up and half as far right. With l = 1, u = 2, r = 1 the
      // shares are x1 = 0.25 and y1 = 0.5, giving X = 0.25 + 0.25 = 0.5 and Y = 0.433. A pure
      // left, right or upper sample lands on (0, 0), (1, 0) or (0.5, 0.866).
      SetPoint(out, kHydroSerieXColumn, x1 + y1 * kTriangleHeight / kTriangleSide, y1 * kTriangleHeight);
      // Row i of the copy must be the same sample as row i of the working table, so neither table
      // may be sorted or filtered between the copy and this loop.
      if (labelSource != nullptr)
        out.SetValue(kHydroSerieLabelColumn, TranslateLabel(*ASource.VarnikObject, TextMacro, ASource.UnitSystem,
                                                            *labelSource->GetRecord(i),
                                                            labelSource->GetTableStructure()));
    } catch (const std::exception&) {
      // One record that cannot be appended costs that point only.
    }
  }
  FillSeriesLegend(ASource, LegendMacros, *work);
}

void MakePiperSerie(const TMeasurementSeriesSource& ASource, std::string_view ATextMacro, TGClass_GDChartPiper& APiper,
                    TGClass_LegendMacros* LegendMacros, TGClass_Table& ResultTable) {
  TGClass_DiagParams* params = APiper.GetParams();
  if (params == nullptr) return;
  // The lambda captures by reference, which holds because the walk calls it before returning and
  // does not keep it.
  MakeHydroChemicalSerie(ASource, *params, LegendMacros, [&](TGClass_Record& ARecord, TGClass_TableStructure* AStructure) {
    MakePiperRecord(APiper, ARecord, AStructure, ATextMacro, ASource.UnitSystem, ResultTable, ASource.VarnikObject);
  });
}

// The Part's makers let the parameter set take the record before the record operation takes it
// again; once is enough, and the protocol gets the sample's heading once.
void MakeDurovSerie(const TMeasurementSeriesSource& ASource, std::string_view ATextMacro, TGClass_DiagParams& ADurov,
                    TGClass_LegendMacros* LegendMacros, TGClass_Table& ResultTable) {
  MakeHydroChemicalSerie(ASource, ADurov, LegendMacros, [&](TGClass_Record& ARecord, TGClass_TableStructure* AStructure) {
    MakeDurovRecord(ADurov, ARecord, AStructure, ATextMacro, ASource.UnitSystem, ResultTable, ASource.VarnikObject);
  });
}

void MakeGeneseSerie(const TMeasurementSeriesSource& ASource, std::string_view ATextMacro,
                     TGClass_DiagParams& AGenese, TGClass_LegendMacros* LegendMacros, TGClass_Table& ResultTable) {
  MakeHydroChemicalSerie(ASource, AGenese, LegendMacros, [&](TGClass_Record& ARecord, TGClass_TableStructure* AStructure) {
    MakeGeneseRecord(AGenese, ARecord, AStructure, ATextMacro, ASource.UnitSystem, ResultTable, ASource.VarnikObject);
  });
}

void MakePiperRecord(TGClass_GDChartPiper& APiper, TGClass_Record& AInputRecord,
                     TGClass_TableStructure* ATableStructure, std::string_view ATextMacro,
                     std::string_view AUnitSystem, TGClass_Table& AResultTable, TGClass_VarnikObject* AVarnikObject) {
  TGClass_DiagParams* params = APiper.GetParams();
  if (params == nullptr) return;
  params->SetValuesFromRecord(AInputRecord);
  // The chart's own setting decides on the ion balance here, while AreaClassification_Piper passes
  // true regardless of it.
  params->CalculatePiper(APiper.UseIonBalance());
  // Refers to results inside the parameter set, which the next sample's calculation replaces. They
  // are copied into the record before this function returns.
  const Piper_Parameter& piper = params->PiperResults();
  AppendFeasibleRecord(*params, AInputRecord, ATableStructure, ATextMacro, AUnitSystem, AResultTable, AVarnikObject,
                       [&](TGClass_Record& AOut) {
                         // One sample fills three points of the same record: the cation triangle,
                         // the anion triangle and the diamond.
                         SetPoint(AOut, kHydroSerieXColumn, piper.x_Kation, piper.y_Kation);
                         SetPoint(AOut, kHydroSerieX2Column, piper.x_Anion, piper.y_Anion);
                         SetPoint(AOut, kHydroSerieX3Column, piper.x_Vierstoff, piper.y_Vierstoff);
                       });
}

void MakeDurovRecord(TGClass_DiagParams& ADurov, TGClass_Record& AInputRecord, TGClass_TableStructure* ATableStructure,
                     std::string_view ATextMacro, std::string_view AUnitSystem, TGClass_Table& AResultTable,
                     TGClass_VarnikObject* AVarnikObject) {
  // The values must be set before the calculation, which works on what the parameter set holds;
  // otherwise the previous sample would be plotted again.
  ADurov.SetValuesFromRecord(AInputRecord);
  ADurov.CalculateDurov();
  const Durov_Parameter& durov = ADurov.DurovResults();
  AppendFeasibleRecord(ADurov, AInputRecord, ATableStructure, ATextMacro, AUnitSystem, AResultTable, AVarnikObject,
                       [&](TGClass_Record& AOut) {
                         SetPoint(AOut, kHydroSerieXColumn, durov.x_Kation, durov.y_Kation);
                         SetPoint(AOut, kHydroSerieX2Column, durov.x_Anion, durov.y_Anion);
                         // The centre square: the anion triangle's X, the cation triangle's Y.
                         SetPoint(AOut, kHydroSerieX3Column, durov.x_Anion, durov.y_Kation);
                       });
}

void MakeGeneseRecord(TGClass_DiagParams& AGenese, TGClass_Record& AInputRecord,
                      TGClass_TableStructure* ATableStructure, std::string_view ATextMacro,
                      std::string_view AUnitSystem, TGClass_Table& AResultTable, TGClass_VarnikObject* AVarnikObject) {
  AGenese.SetValuesFromRecord(AInputRecord);
  AGenese.CalculateGenese();
  const Valjasko_Parameter& genese = AGenese.GeneseResults();
  // A genesis sample has a single point, so beyond the label no further columns of the record are
  // written.
  AppendFeasibleRecord(AGenese, AInputRecord, ATableStructure, ATextMacro, AUnitSystem, AResultTable, AVarnikObject,
                       [&](TGClass_Record& AOut) { SetPoint(AOut, kHydroSerieXColumn, genese.x, genese.y); });
}

void MakeDurovNSerie(const TMeasurementSeriesSource& ASource, std::string_view ATextMacro,
                     TGClass_GDChartDurovN& ADurovN, TGClass_LegendMacros* LegendMacros,
                     TGClass_Table& AResultTable) {
  (void)ATextMacro;  // the extended chart's points carry no labels
  // Returns before Protokoll is touched, so a call without ids and without a query leaves an
  // earlier message standing.
  if (ASource.INVIDList.Empty() && ASource.SourceSingleQuery == nullptr) return;
  if (!ADurovN.CheckParameters()) {
    ADurovN.Protokoll = GetResourceText(kMsgMissingAxisParameter);
    return;
  }
  const std::unique_ptr<TGClass_Table> work = LoadWorkTable(ASource, kHydrochemicalInterpretation);
  if (work == nullptr) return;
  // Cleared only once there are rows to process, so that a message found afterwards stems from
  // this run.
  ADurovN.Protokoll.clear();
  const TGClass_FieldDefs& fields = *work->GetFieldDefs();
  for (std::int32_t i = 0; i < work->GetRecordCount(); ++i) {
    TGClass_Record& record = *work->GetRecord(i);
    // Applied to each row on top of the hydrochemical interpretation from loading, before any
    // formula reads the record.
    record.MakeInterpretation(fields, kValueInterpretation);
    TGClass_Record& result = *AResultTable.AppendRecord();
    const std::string error = FillDurovNRecord(ADurovN, record, fields, result);
    // A failed record leaves the table: every remaining record is complete.
    if (!error.empty()) {
      // Each failure overwrites the one before. If rows 2 and 5 fail, the message of row 5
      // remains, while the other rows still give their points.
      ADurovN.Protokoll = error;
      // The row appended above is the last one, so removing the last index takes out exactly the
      // failed record. Nothing else may be appended in between.
      AResultTable.DeleteRecord(AResultTable.GetRecordCount() - 1);
    }
  }
  // Unlike in the other makers, the legend needs at least one result row. Rows the table held
  // before this call count as well.
  if (AResultTable.GetRecordCount() > 0) FillSeriesLegend(ASource, LegendMacros, *work);
}

void AttachTextToGroundWaterChartRecord(TGClass_Record& AInputRecord, TGClass_Record& AAttachRecord,
                                        TGClass_TableStructure* ATableStructure, std::string_view ATextMacro,
                                        std::string_view AUnitSystem, TGClass_VarnikObject* AVarnikObject) {
  if (AVarnikObject == nullptr) return;
  // This changes the caller's record, so any value needed in its earlier form must be read before
  // the label is attached. Without a structure the record is translated as it stands.
  if (ATableStructure != nullptr)
    AInputRecord.MakeInterpretation(*ATableStructure->GetFieldDefs(), kHydrochemicalInterpretation);
  AAttachRecord.SetValue(kHydroSerieLabelColumn,
                         TranslateLabel(*AVarnikObject, ATextMacro, AUnitSystem, AInputRecord, ATableStructure));
}

void AreaClassification_Piper(TGClass_DiagParams& APiper, const TGClass_Record& AInputRecord, double& PlotX,
                              double& PlotY) {
  // Returning early leaves PlotX and PlotY untouched, so a caller can preset them to recognise a
  // record without a position.
  if (!EvaluateClassifiedRecord(APiper, AInputRecord, [&] { APiper.CalculatePiper(true); })) return;
  PlotX = APiper.PiperResults().x_Vierstoff;
  PlotY = APiper.PiperResults().y_Vierstoff;
}

void AreaClassification_Durov(TGClass_DiagParams& ADurov, const TGClass_Record& AInputRecord, double& PlotX,
                              double& PlotY) {
  if (!EvaluateClassifiedRecord(ADurov, AInputRecord, [&] { ADurov.CalculateDurov(); })) return;
  // The same centre-square point that MakeDurovRecord stores in the X3 and Y3 columns, so
  // classification and plotting agree on the place.
  PlotX = ADurov.DurovResults().x_Anion;
  PlotY = ADurov.DurovResults().y_Kation;
}

}  // namespace varnik
