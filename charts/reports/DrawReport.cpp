// The report element: its items, kept foreign items and the result it calculates into.
#include "charts/reports/DrawReport.h"

#include <algorithm>
#include <vector>

#include "charts/reports/ReportClasses.h"
#include "charts/reports/ReportColumn.h"
#include "charts/reports/ReportKinds.h"
#include "objects/measurements/MeasurementList.h"
#include "objects/measurements/MeasurementStatistics.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "drawings/data/GraphicSelectorTexts.h"
#include "drawings/quickview/QuickViewSelectorClasses.h"
#include "model/tables/Record.h"
#include "model/tables/Selection.h"
#include "model/tables/Selectors.h"
#include "model/tables/TableStructure.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/KeptItems.h"
#include "graphics/elements/ElementRecords.h"

namespace varnik {

// Calculates a report into a grid of columns, cells and lines, one data object after another, and
// serves that grid as text and to the quick view. CreateElementPictures drives the work: it picks
// each object's table, lets CalculateKindTable replace it for statistics and list comparisons,
// calculates the columns and appends their rows. The grid lives in the item that GetDrawReport
// returns, so clearing, calculating and rendering share one result. Rendering only reads it and
// does not calculate. The quick view methods read or change the report's list base and selections.
VARNIK_CLASS_DEFINE(TGClass_DrawReport, TGClass_GraphicElementar, "TGClass_DrawReport")

TGClass_DrawReport::TGClass_DrawReport() = default;
TGClass_DrawReport::~TGClass_DrawReport() = default;

void TGClass_DrawReport::InitProperties() {
  InitVarnikClass(RegisteredClassOf(kGraphicBasicClassID), BasicIdent, 1);
  InitVarnikClass<TGClass_ReportParams>(ReportParamsIdent, 2);
  KeepUndeclaredLoadedItems(*this);
}

void TGClass_DrawReport::AfterInitProperties() {
  TGClass_GraphicElementar::AfterInitProperties();
  // The base class has run by now, so the basic record can be looked up and marked as a draw
  // report, for loaded elements as well as new ones.
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_DrawReport);
}

TGClass_ReportParams* TGClass_DrawReport::GetReportParams() const {
  return ChildAt<TGClass_ReportParams>(*this, ReportParamsIdent);
}

TGClass_Report* TGClass_DrawReport::GetReport() const {
  const TGClass_ReportParams* params = GetReportParams();
  return params != nullptr ? params->GetReport() : nullptr;
}

// A result item among the children is preferred. Otherwise a run-time one is created on first use
// and kept in FRuntimeDrawReport, so later calls reach the same result.
TGClass_GraphicDrawReport& TGClass_DrawReport::GetDrawReport() {
  if (auto* stored = FirstChildOf<TGClass_GraphicDrawReport>(*this)) return *stored;
  if (!FRuntimeDrawReport) FRuntimeDrawReport = TG_Varnik::CreateRuntime<TGClass_GraphicDrawReport>(this);
  return *FRuntimeDrawReport;
}

namespace {

// The general data as a table of one record: a data source without a table descriptor reports
// the object's general data.
std::unique_ptr<TGClass_Table> GeneralDataTable(TGClass_VarnikObject& AObject) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  // The structure has to exist before the record is appended and filled.
  AObject.GENDATA_BuildTableStructure(*table->GetTableStructure());
  AObject.GENDATA_BuildRecord(*table, *table->AppendRecord());
  return table;
}

// The data source's pre-selection (its selectors of the table) and table selection as a filter
// of the records; a record passes when every expression matches it.
TReportRowFilter SelectionFilter(const TGClass_ReportDataSource& ASource, std::string_view ARelation,
                                 const TGClass_Table& ATable) {
  std::vector<std::string> expressions;
  if (const auto* preSelection = dynamic_cast<const TGClass_PreSelection*>(ASource.PreSelection())) {
    if (const TGClass_Selectors* selectors = preSelection->GetSelectors()) {
      for (std::int32_t i = 0; i < selectors->Count(); ++i) {
        const TGClass_Selector* selector = selectors->Selector(i);
        // Selectors for other tables are skipped, so they cannot filter out records of this one.
        if (selector == nullptr || !selector->RelatesTo(ARelation)) continue;
        if (std::string expression = selector->Expression(); !expression.empty())
          expressions.push_back(std::move(expression));
      }
    }
  }
  if (const auto* tableSelection = dynamic_cast<const TGClass_TableSelection*>(ASource.TableSelection()))
    if (std::string expression = tableSelection->Expression(); !expression.empty())
      expressions.push_back(std::move(expression));
  // An empty function stands for no filter at all, the same value CreateElementPictures passes for
  // a kind's table.
  if (expressions.empty()) return {};
  const TGClass_FieldDefs* fields = ATable.GetFieldDefs();
  // The expressions move into the filter, but the field definitions are only pointed to. ATable
  // must therefore outlive the filter, even when the records tested later come from a copy of it.
  return [expressions = std::move(expressions), fields](const TGClass_Record& ARecord) {
    return std::all_of(expressions.begin(), expressions.end(), [&](const std::string& AExpression) {
      return RecordMatchesSelection(AExpression, &ARecord, fields);
    });
  };
}

// The columns of one object's rows, evened so that every row has a cell in each column.
void AppendObjectRows(TGClass_GReport& AResult, std::vector<std::unique_ptr<TGClass_GReportColumn>>& AObjectColumns) {
  const std::vector<TGClass_GReportColumn*> columns = AResult.GetColumns().Columns();
  std::size_t rows = 0;
  // The longest column sets the row count: with 3 cells in one column and 1 in another, 3 rows are
  // appended and the shorter column gets two empty cells. Without this, the next object's cells
  // would slip up into this object's rows.
  for (auto& column : AObjectColumns) rows = std::max(rows, column->GetCells().Cells().size());
  for (std::size_t i = 0; i < columns.size() && i < AObjectColumns.size(); ++i) {
    const std::vector<TGClass_GReportCell*> cells = AObjectColumns[i]->GetCells().Cells();
    TGClass_GReportCells& target = columns[i]->GetCells();
    for (std::size_t row = 0; row < rows; ++row) {
      if (row < cells.size())
        target.InsertItem(cells[row]->CreateRootClassCopy());
      else
        target.AddCell("");
    }
  }
  // The lines are counted separately from the cells, so one is added per row to keep both in step.
  for (std::size_t row = 0; row < rows; ++row) AResult.GetLines().AddLine();
}


// The data types a year statistic's formula names: the descriptor before ":" in each of its
// "$...$" macros, then those of its parameters.
TStringList FormulaDataTypes(const TGClass_ReportYearStat& AYearStat) {
  // For "$A:x$/$B:y$" the first pass finds the signs at 0 and 4 and adds A, and the search resumes
  // at 5, finds the sign at 6 and adds B. A macro without a colon adds nothing, an unpaired sign
  // ends the scan, and a type named twice is listed once.
  TStringList types;
  const auto add = [&](std::string_view AType) {
    if (!AType.empty() && types.IndexOf(AType) < 0) types.Add(std::string(AType));
  };
  const std::string formula = AYearStat.Formula();
  for (std::size_t start = formula.find('$'); start != std::string::npos;) {
    const std::size_t end = formula.find('$', start + 1);
    if (end == std::string::npos) break;
    const std::string_view macro = std::string_view(formula).substr(start + 1, end - start - 1);
    if (const std::size_t colon = macro.find(':'); colon != std::string_view::npos) add(macro.substr(0, colon));
    start = formula.find('$', end + 1);
  }
  for (const TGClass_ReportStatParam* param : AYearStat.GetParams()) {
    const std::string name = param->ParameterName();
    // Without a colon, find gives npos and the minimum turns that into the full length, so the
    // whole name counts as the data type. This differs from the macros above, where the colon is
    // required.
    add(std::string_view(name).substr(0, std::min(name.find(':'), name.size())));
  }
  return types;
}

}  // namespace

// The table a report kind calculates from one object's data; null for a basic report, whose
// columns read the data table itself.
std::unique_ptr<TGClass_Table> TGClass_DrawReport::CalculateKindTable(std::int32_t AObjectIndex,
                                                                      TGClass_VarnikObject& AObject,
                                                                      TGClass_Table& ADataTable,
                                                                      const TStringList* AINVIDList) {
  TGClass_Report* report = GetReport();
  const TGClass_ReportDataSource* source = report != nullptr ? report->ReportDataSource() : nullptr;
  if (source == nullptr) return nullptr;
  auto* listComparison = dynamic_cast<TGClass_ListComparison*>(report);
  auto* statistic = dynamic_cast<TGClass_ReportStat*>(report);
  // Null tells the caller to read the data table itself. The kinds below return a table even when
  // nothing could be calculated, so they end up with an empty result and not with the raw data.
  if (listComparison == nullptr && statistic == nullptr) return nullptr;
  const auto* preSelection = dynamic_cast<const TGClass_PreSelection*>(source->PreSelection());
  const auto* tableSelection = dynamic_cast<const TGClass_TableSelection*>(source->TableSelection());
  const std::string selection = tableSelection != nullptr ? tableSelection->Expression() : std::string();
  const std::int32_t tableType = ReportTableType(ADataTable);
  TStringList invids;
  // A given list is used even when it is empty: a filter that found nothing must not widen to all
  // INVIDs of the object.
  if (AINVIDList != nullptr)
    invids = *AINVIDList;
  else
    DATA_GetINVIDList(AObjectIndex, tableType, invids);
  auto result = TG_Varnik::CreateRoot<TGClass_Table>();
  auto* list = dynamic_cast<TGClass_MesdataInvidList*>(GetDATA_MesData());
  const auto type = static_cast<std::uint8_t>(tableType);
  // Tried before the general statistic, whose branch takes any report that is a
  // TGClass_ReportStat.
  if (auto* yearStat = dynamic_cast<TGClass_ReportYearStat*>(report)) {
    if (list == nullptr) return result;
    const TStringList types = FormulaDataTypes(*yearStat);
    // The measurements are loaded for exactly these INVIDs and types before the calculation reads
    // the list; the branches below keep the same order.
    DATA_LoadMessData(invids, types);
    PrepareYearStatisticTable(*yearStat, *result);
    CalcYearStatistic(*list, type, invids, types, preSelection, *yearStat, *result);
    return result;
  }
  if (statistic != nullptr) {
    // Parameters of the data source's own table are master data: their statistic is over its
    // records, not over measurements.
    TStringList types;
    // Stays true only while each parameter has no data type or names the source's own table. With
    // the descriptor "A", the parameters "y" and "A:x" keep it true, and one "B:z" sends the whole
    // statistic to the measurements. A statistic without parameters counts as own table.
    bool ownTable = true;
    for (const TGClass_ReportStatParam* param : statistic->GetParams()) {
      const std::string name = param->ParameterName();
      const std::string dataType = name.substr(0, std::min(name.find(':'), name.size()));
      ownTable = ownTable && (dataType == name || SameTextAscii(dataType, source->TableDescriptor()));
      if (dataType != name && types.IndexOf(dataType) < 0) types.Add(dataType);
    }
    if (ownTable) {
      // Gets the caller's list and not the local one: null here means that the data source sets no
      // INVID filter.
      CalcStammdatenStatistic(&AObject, &ADataTable, nullptr, static_cast<TGQResultObjectType>(0), "", AINVIDList,
                              preSelection, selection, *statistic, *result);
    } else if (list != nullptr) {
      DATA_LoadMessData(invids, types);
      CalcStatistic(*list, &AObject, type, invids, types, preSelection, selection, *statistic, *result);
    }
    return result;
  }
  // Both statistic branches have returned, so by the check at the top the report is a list
  // comparison here and the pointer is not null.
  if (list == nullptr || listComparison->GetBase() == nullptr) return result;
  TStringList types;
  types.Add(listComparison->GetBase()->DataType());
  DATA_LoadMessData(invids, types);
  CalcLV(*list, &AObject, type, invids, types, preSelection, selection, *listComparison, *result);
  return result;
}

namespace {
}  // namespace

void TGClass_DrawReport::ClearElementPictures() {
  TGClass_GraphicElementar::ClearElementPictures();
  // Empties the result along with the pictures, so text rendered afterwards does not show old
  // rows.
  GetDrawReport().GetReport().ClearResult();
}

void TGClass_DrawReport::CreateElementPictures() {
  TGClass_GReport& result = GetDrawReport().GetReport();
  // Rows are appended object by object further down, so a second calculation without this would
  // add to the first.
  result.ClearResult();
  TGClass_Report* report = GetReport();
  if (report == nullptr) return;
  const std::vector<TGClass_ReportCol*> columns =
      report->ReportCols() != nullptr ? report->ReportCols()->Columns() : std::vector<TGClass_ReportCol*>{};
  for (TGClass_ReportCol* column : columns) {
    const TGClass_ReportColParams* params = column->ColParams();
    // A column without parameters still gets a result column with an empty title. Columns are
    // matched by index from here on, so leaving one out would shift the rest.
    result.GetColumns().AddColumn(params != nullptr ? params->ColumnTitle() : std::string());
  }
  const TGClass_ReportDataSource* source = report->ReportDataSource();
  // The titled columns stay in the result even when no rows are built.
  if (!report->BuildsRows() || source == nullptr) return;
  const std::string descriptor = source->TableDescriptor();
  const std::string unitSystem = INFO_UnitSystem();
  const double angleFactor = GetAngleFactorFromFrame();
  bool titlesTaken = false;
  for (std::int32_t objectIndex = 0; objectIndex < GetDATA_ObjectCount(); ++objectIndex) {
    auto* object = dynamic_cast<TGClass_VarnikObject*>(DATA_NeedObject(objectIndex));
    if (object == nullptr) continue;
    std::unique_ptr<TGClass_Table> generalData;
    TGClass_Table* table = nullptr;
    std::string relation = descriptor;
    // General data has no descriptor of its own, so the selectors are matched against the object's
    // main structure instead. If none is found, the relation stays empty.
    if (descriptor.empty()) {
      generalData = GeneralDataTable(*object);
      table = generalData.get();
      if (const TGClass_TableStructure* main = object->TABLES_FindGenDataStructure())
        relation = main->StructureDescriptor();
    } else {
      table = object->TABLES_TableNeeded(descriptor);
    }
    if (table == nullptr) continue;
    // Built from the table as the object holds it, before a kind's table or a copy may take its
    // place.
    const TReportRowFilter rowFilter = SelectionFilter(*source, relation, *table);
    TStringList invids;
    const bool filtered = !source->INVArten().empty();
    if (filtered)
      DATA_GetINVIDList(objectIndex, ReportTableType(*table), invids, source->INVArten(), source->INVArtenField(),
                        source->INVArtenExcl());
    // A kind's own table, or for a basic report a copy of the data table when plausibilities
    // will change it: the object's table stays as it is.
    std::unique_ptr<TGClass_Table> ownTable = CalculateKindTable(objectIndex, *object, *table, filtered ? &invids : nullptr);
    // Has to be noted before a copy may be put into ownTable. Otherwise a basic report with
    // plausibilities would pass for a kind's table and lose its INVID and selection filters.
    const bool kindTable = ownTable != nullptr;
    TGClass_PlausiCalculator* plausis = FirstChildOf<TGClass_PlausiCalculator>(*report);
    if (!kindTable && plausis != nullptr) {
      ownTable.reset(dynamic_cast<TGClass_Table*>(table->CreateRootClassCopy().release()));
      // If the copy is not a table the object is skipped, because the plausibilities would
      // otherwise have to write to the object's own data.
      if (ownTable == nullptr) continue;
    }
    if (ownTable != nullptr) {
      table = ownTable.get();
      // Runs before the columns are calculated, so that they read the changed values.
      if (plausis != nullptr) plausis->CalculatePlausis(*object, *table);
    }
    std::vector<std::unique_ptr<TGClass_GReportColumn>> objectColumns;
    for (TGClass_ReportCol* column : columns) {
      auto& objectColumn = objectColumns.emplace_back(TG_Varnik::CreateRoot<TGClass_GReportColumn>());
      // The kind's table holds only the rows it chose: neither INVIDs nor selections filter it.
      CalcGReportColumn(*object, *table, filtered && !kindTable ? &invids : nullptr, *column, 0, unitSystem,
                        angleFactor, *objectColumn, kindTable ? TReportRowFilter{} : rowFilter);
    }
    // The titles come from the first object whose table has records, counted before any row
    // filter. If there is none, the titles from the column parameters remain.
    if (!titlesTaken && table->RecordCount() > 0) {
      const std::vector<TGClass_GReportColumn*> resultColumns = result.GetColumns().Columns();
      for (std::size_t i = 0; i < resultColumns.size(); ++i) resultColumns[i]->SetTitle(objectColumns[i]->Title());
      titlesTaken = true;
    }
    AppendObjectRows(result, objectColumns);
  }
  // Empty lines go first: once duplicates are blanked, their cells would look empty to this check
  // and whole rows could be lost.
  if (source->RemoveEmptyLines()) result.RemoveEmptyLines(source->EmptyCheckCol());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const TGClass_ReportColParams* params = columns[i]->ColParams();
    // The index fits because the result got one column per report column, in the same order.
    if (params != nullptr && params->RemoveDuplicateEntrys()) result.BlankDuplicates(static_cast<std::int32_t>(i));
  }
}

std::int32_t TGClass_DrawReport::GetDataSourceType() {
  const TGClass_Report* report = GetReport();
  const TGClass_ReportDataSource* source = report != nullptr ? report->ReportDataSource() : nullptr;
  if (source == nullptr) return 0;
  if (source->TableDescriptor().empty()) return 1;  // the general data
  // The first object stands for the whole report. With no object or no such table the answer is 0,
  // as it is without a data source.
  auto* object = dynamic_cast<TGClass_VarnikObject*>(DATA_NeedObject(0));
  const TGClass_Table* table = object != nullptr ? object->TABLES_FindTable(source->TableDescriptor()) : nullptr;
  return table != nullptr ? ReportTableType(*table) : 0;
}

namespace {

// The two selections of the data source in their concrete classes. Either may be null, so users
// test each one separately.
struct TReportSelections {
  TGClass_PreSelection* PreSelection = nullptr;
  TGClass_TableSelection* TableSelection = nullptr;
};

TReportSelections SelectionsOf(const TGClass_DrawReport& AElement) {
  const TGClass_Report* report = AElement.GetReport();
  const TGClass_ReportDataSource* source = report != nullptr ? report->ReportDataSource() : nullptr;
  if (source == nullptr) return {};
  return {dynamic_cast<TGClass_PreSelection*>(source->PreSelection()),
          dynamic_cast<TGClass_TableSelection*>(source->TableSelection())};
}

}  // namespace

// Returns this element only when it can act on the given configuration: selectors need at least
// one quick view selector, a list comparison needs a report of that kind. Other configurations are
// left to the base class.
TGClass_GraphicElementar* TGClass_DrawReport::QView_IAmQVClassHandler(TG_Varnik& Config) {
  if (dynamic_cast<TGClass_QVC_SelectionSelElement*>(&Config) != nullptr)
    return QView_HasQVSelectors(nullptr) ? this : nullptr;
  if (dynamic_cast<TGClass_QVC_ListComparison*>(&Config) != nullptr)
    return dynamic_cast<TGClass_ListComparison*>(GetReport()) != nullptr ? this : nullptr;
  return TGClass_GraphicElementar::QView_IAmQVClassHandler(Config);
}

bool TGClass_DrawReport::QView_PrepareConfigClass(TG_Varnik& Config) {
  auto* config = dynamic_cast<TGClass_QVC_ListComparison*>(&Config);
  const auto* comparison = dynamic_cast<const TGClass_ListComparison*>(GetReport());
  // Both the configuration and the report must be list comparisons. If either differs, the base
  // class decides, and QView_DoPropChange splits the cases the same way.
  if (config == nullptr || comparison == nullptr) return TGClass_GraphicElementar::QView_PrepareConfigClass(Config);
  const TGClass_ListComparisonBase* base = comparison->GetBase();
  // Without a base the fields are set to empty strings, so values from an earlier use of the
  // configuration do not remain.
  config->SetPVString(TGClass_QVC_ListComparison::ListGroupIdent, base != nullptr ? base->ListGroup() : "");
  config->SetPVString(TGClass_QVC_ListComparison::ListnameIdent, base != nullptr ? base->Listname() : "");
  config->BaseText = base != nullptr ? base->DataType() : std::string();
  return true;
}

void TGClass_DrawReport::QView_DoPropChange(TG_Varnik& Config, std::int32_t TheAction) {
  auto* config = dynamic_cast<TGClass_QVC_ListComparison*>(&Config);
  auto* comparison = dynamic_cast<TGClass_ListComparison*>(GetReport());
  if (config == nullptr || comparison == nullptr) {
    TGClass_GraphicElementar::QView_DoPropChange(Config, TheAction);
    return;
  }
  // Writes back the two fields that QView_PrepareConfigClass filled. The base comes as a
  // reference, so a comparison that had none can take the values too.
  TGClass_ListComparisonBase& base = comparison->NeedBase();
  base.SetListGroup(config->GetPVString(TGClass_QVC_ListComparison::ListGroupIdent));
  base.SetListname(config->GetPVString(TGClass_QVC_ListComparison::ListnameIdent));
  // Recalculates after both setters, so the rows are built from the new group and name together.
  CreateElementPicturesCalcDrawDC();
}

bool TGClass_DrawReport::QView_HasQVSelectors(TQVSelectorList* List) {
  const TReportSelections selections = SelectionsOf(*this);
  TQuickConfigList found;
  TQuickConfigList* into = List != nullptr ? &found : nullptr;
  bool has = selections.PreSelection != nullptr && selections.PreSelection->HasQVSelectors(into);
  // A null List only asks whether there are selectors, so the first hit is enough. With a list,
  // both selections are asked so that the selectors of each are collected.
  if ((!has || List != nullptr) && selections.TableSelection != nullptr)
    has = selections.TableSelection->HasQVSelector(into) || has;
  if (List != nullptr) AppendQVSelectors(found, *List);
  return has;
}

bool TGClass_DrawReport::QView_SelectorParamChange(std::string_view SelectorName, std::string_view SelectorParam) {
  const TReportSelections selections = SelectionsOf(*this);
  bool changed = false;
  if (selections.PreSelection != nullptr)
    changed = selections.PreSelection->HasChangedQVSelectors(SelectorName, SelectorParam);
  if (selections.TableSelection != nullptr)
    changed = selections.TableSelection->HasChangedQVSelector(SelectorName, SelectorParam) || changed;
  return changed;
}

std::string TGClass_DrawReport::PORTAL_RenderText() { return GetDrawReport().GetContentSeparated("\t", true); }

void ProvideDrawReportClass() {
  ProvideVarnikClass(kDrawReportClassID, TGClass_DrawReport::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_DrawReport::StaticVarnikClass(),
                           {{1, "Basic", "TGClass_GraphicBasic"}, {2, "ReportParams", "TGClass_ReportParams"}});
}

}  // namespace varnik
