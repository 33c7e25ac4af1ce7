// The Stiff chart's class: items and presets, the two result tables, the row positions and the
// row labels of both sides.
#include "charts/types/StiffChart.h"

#include <algorithm>

#include "charts/ChartDefinition.h"
#include "charts/timeline/TimeAxisRange.h"
#include "charts/types/ChartAxisPresets.h"
#include "charts/types/SingleCharts.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/TreeNodeTypes.h"
#include "graphics/SignTypes.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

constexpr std::int32_t kXAxisHelpID = 10790, kTimeRangeHelpID = 10794, kRowsHelpID = 10801,
                       kSignOutLineHelpID = 10807;
// Olive: red 128, green 128, blue 0.
constexpr std::int32_t kStiffFillColor = 32896;
// The index of a side within a row, as Side expects it. TStiffChartData hands its parameter index
// to the same method.
constexpr std::int32_t kLeftSide = 0, kRightSide = 1;
constexpr std::int32_t kResultDecimals = 6;

std::unique_ptr<TGClass_Table> NewResultTable() {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_FieldDefs& fields = *table->GetFieldDefs();
  // Records are written through kValueField and kRowField, so the order of these two calls has to
  // agree with those indexes.
  fields.AddField("VALUE", "N", 20, kResultDecimals);
  fields.AddField("ROW", "N", 20, kResultDecimals);
  return table;
}

TGClass_ValueAxisParams* AxisParamsOf(const TGClass_GDChartAxis* AAxis) {
  return AAxis != nullptr ? AAxis->GetAxisParams() : nullptr;
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_GDChartStiff, TG_Varnik, "TGClass_GDChartStiff")

TGClass_GDChartStiff::TGClass_GDChartStiff() = default;
TGClass_GDChartStiff::~TGClass_GDChartStiff() = default;

void TGClass_GDChartStiff::InitProperties() {
  // Only the first item's result is kept. AfterInitProperties takes it as the answer for the whole
  // chart when it decides about the presets.
  FWasInitialized = InitVarnikClass<TGClass_GDChartAxis>(GDChartAxisXIdent);
  InitVarnikClass<TGClass_GDChartAxis>(GDChartAxisYIdent);
  InitVarnikClass<TGClass_GDChartDataSource>(GDChartDataSourceIdent);
  InitVarnikClass<TGClass_ChartParamsLists>(ChartParamsListsIdent);
  InitVarnikClass<TGClass_GDTimeAxisRange>(GDTimeAxisRangeIdent);
  InitProperty<TG_PropertyDateTime>(TimeRangeStartIdent);
  InitProperty<TG_PropertyDateTime>(TimeRangeEndIdent);
  InitVarnikClass<TGClass_SignOutLine>(SignOutLineIdent);
}

void TGClass_GDChartStiff::InitRuntime() {
  TG_Varnik::InitRuntime();
  // The tables exist from here until FreeRuntime. They are replaced, not refilled, by
  // PrepareResultTable and ClearResultTable, so a pointer to one must not be kept across those
  // calls.
  FResultTableRight = NewResultTable();
  FResultTableLeft = NewResultTable();
  Protokoll.clear();
}

void TGClass_GDChartStiff::FreeRuntime() {
  // The tables go before the base class frees its own state, the reverse of InitRuntime. Both
  // pointers are null afterwards, and GetMaxXValue then returns 0.
  FResultTableRight.reset();
  FResultTableLeft.reset();
  TG_Varnik::FreeRuntime();
}

void TGClass_GDChartStiff::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  // Without this check the presets would overwrite the scales and the fill sign on each run, not
  // just when the items were newly set up.
  if (!FWasInitialized) return;
  if (TGClass_ValueAxisParams* x = AxisParamsOf(GDChartAxisX())) PresetChartTypeAxis(*x, false, 0, 5, 5, 0);
  if (TGClass_ValueAxisParams* y = AxisParamsOf(GDChartAxisY())) {
    PresetChartTypeAxis(*y, false, 0, 1, 0, 0);
    // The Y axis is not drawn but is still needed: RowPositions maps the rows through its scale,
    // and it holds the row labels.
    y->SetDrawAxis(false);
  }
  if (TGClass_GraphicSign* sign = SignOutLine() != nullptr ? SignOutLine()->Sign() : nullptr) {
    sign->Colors()->SetUserDefined(true);
    sign->Colors()->SetSignColor(kStiffFillColor);
    sign->SignDefs()->SetSignType(FTGL_Brush);
    sign->SignDefs()->MainSign(1)->SetIndex(1);
  }
}

void TGClass_GDChartStiff::InitHelp() {
  TG_Varnik::InitHelp();
  if (TGClass_GDChartAxis* x = GDChartAxisX()) x->FHelpClassID = kXAxisHelpID;
  if (TGClass_GDTimeAxisRange* range = GDTimeAxisRange()) range->FHelpClassID = kTimeRangeHelpID;
  if (TGClass_ChartParamsLists* rows = ChartParamsLists()) rows->FHelpClassID = kRowsHelpID;
  if (TGClass_SignOutLine* sign = SignOutLine()) sign->FHelpClassID = kSignOutLineHelpID;
}

std::string TGClass_GDChartStiff::GetUserClassName() const { return GetResourceText(kMsgStiffDiagram); }

std::int32_t TGClass_GDChartStiff::GetImageIndex() const { return PR_Stiff; }

// The Y axis gets no node, in keeping with its preset that switches off its drawing.
void TGClass_GDChartStiff::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(GDChartDataSource());
  TreeViewUI_AddChildClass(GDChartAxisX());
  TreeViewUI_AddChildClass(ChartParamsLists());
  TreeViewUI_AddChildClass(GDTimeAxisRange());
  TreeViewUI_AddChildClass(SignOutLine());
}

// This and the accessors below look the child up on each call and can return null, which is why
// their callers test the result.
TGClass_GDChartAxis* TGClass_GDChartStiff::GDChartAxisX() const {
  return ChildAs<TGClass_GDChartAxis>(*this, GDChartAxisXIdent);
}
TGClass_GDChartAxis* TGClass_GDChartStiff::GDChartAxisY() const {
  return ChildAs<TGClass_GDChartAxis>(*this, GDChartAxisYIdent);
}
TGClass_GDChartDataSource* TGClass_GDChartStiff::GDChartDataSource() const {
  return ChildAs<TGClass_GDChartDataSource>(*this, GDChartDataSourceIdent);
}
TGClass_ChartParamsLists* TGClass_GDChartStiff::ChartParamsLists() const {
  return ChildAs<TGClass_ChartParamsLists>(*this, ChartParamsListsIdent);
}
TGClass_GDTimeAxisRange* TGClass_GDChartStiff::GDTimeAxisRange() const {
  return ChildAs<TGClass_GDTimeAxisRange>(*this, GDTimeAxisRangeIdent);
}
TGClass_SignOutLine* TGClass_GDChartStiff::SignOutLine() const {
  return ChildAs<TGClass_SignOutLine>(*this, SignOutLineIdent);
}

// Spreads the rows evenly between the ends of the Y axis, first row on top. Besides returning the
// positions it writes each one into the parameters of both sides, so the call changes the chart's
// rows. Without a row list the result is empty.
std::vector<double> TGClass_GDChartStiff::RowPositions() {
  std::vector<double> positions;
  const TGClass_ChartParamsLists* rows = ChartParamsLists();
  TGClass_ValueAxisParams* y = AxisParamsOf(GDChartAxisY());
  const std::int32_t n = rows != nullptr ? rows->RowCount() : 0;
  for (std::int32_t i = 0; i < n; ++i) {
    // Dividing by n + 1 keeps the outer rows off both ends of the axis: three rows lie at 0.75,
    // 0.5 and 0.25. The cast prevents an integer division, which would give 0 for all of them.
    const double value = static_cast<double>(n - i) / (n + 1);
    // Without a Y axis the plain fraction is used as the position.
    const double position = y != nullptr ? y->NormiereEinzelWert(value) : value;
    positions.push_back(position);
    // Both sides of a row get the same position, so left and right stay level.
    if (const TGClass_ChartParamsList* row = rows->Row(i))
      for (const std::int32_t side : {kLeftSide, kRightSide})
        if (TGClass_SingleChartParam* param = row->Side(side)) param->m_PercentValue = position;
  }
  return positions;
}

// Called for the positions that RowPositions stores in the parameters; the returned list is not
// needed.
void TGClass_GDChartStiff::CalculateRowPositions() { RowPositions(); }

void TGClass_GDChartStiff::PrepareResultTable() {
  FResultTableLeft = NewResultTable();
  FResultTableRight = NewResultTable();
  // The positions are renewed along with the tables. The list has entries only if a row list
  // exists, so rows can be used in the loop without a null test.
  const std::vector<double> positions = RowPositions();
  const TGClass_ChartParamsLists* rows = ChartParamsLists();
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const TGClass_ChartParamsList* row = rows->Row(static_cast<std::int32_t>(i));
    for (const std::int32_t side : {kLeftSide, kRightSide}) {
      // A missing row or side still gets a record, with the value 0. Both tables thus have one
      // record per row, and record i belongs to row i in each.
      const TGClass_SingleChartParam* param = row != nullptr ? row->Side(side) : nullptr;
      TGClass_Record& record = *(side == kLeftSide ? FResultTableLeft : FResultTableRight)->AppendRecord();
      record.SetValueReal(kValueField, param != nullptr ? param->m_Value : 0, kResultDecimals);
      record.SetValueReal(kRowField, positions[i], kResultDecimals);
    }
  }
}

void TGClass_GDChartStiff::ClearResultTable() {
  FResultTableLeft = NewResultTable();
  FResultTableRight = NewResultTable();
}

double TGClass_GDChartStiff::GetMaxXValue() const {
  // Testing the right table is enough, because PrepareResultTable adds a record to both tables for
  // each row.
  if (FResultTableRight == nullptr || FResultTableRight->GetRecordCount() == 0) return 0;
  // The search starts from a stored value and not from 0, so that with values of -3 and -5 the
  // result is -3.
  double result = FResultTableRight->GetRecord(0)->GetValueReal(kValueField);
  for (const TGClass_Table* table : {FResultTableRight.get(), FResultTableLeft.get()})
    for (std::int32_t i = 0; table != nullptr && i < table->GetRecordCount(); ++i)
      result = std::max(result, table->GetRecord(i)->GetValueReal(kValueField));
  return result;
}

void TGClass_GDChartStiff::PrepareCategoriesLabels(std::int32_t ASide) {
  TGClass_ValueAxisParams* y = AxisParamsOf(GDChartAxisY());
  if (y == nullptr || y->CategorieLabels() == nullptr) return;
  // The old labels are removed first; otherwise each call would add another set to the same axis.
  y->CategorieLabels()->FreeAll();
  const std::vector<double> positions = RowPositions();
  const TGClass_ChartParamsLists* rows = ChartParamsLists();
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const TGClass_ChartParamsList* row = rows->Row(static_cast<std::int32_t>(i));
    const TGClass_SingleChartParam* param = row != nullptr ? row->Side(ASide) : nullptr;
    // A row without a parameter on this side gets an empty label at its position, so labels and
    // rows still match in number.
    y->CategorieLabels()->AddLabel(positions[i], param != nullptr ? param->Title() : std::string());
  }
}

// Both sides share the labels of the one Y axis. Each of these two calls replaces what the other
// has prepared, so a side's labels have to be used before the other side is prepared.
void TGClass_GDChartStiff::PrepareCategoriesLabelsLeft() { PrepareCategoriesLabels(kLeftSide); }
void TGClass_GDChartStiff::PrepareCategoriesLabelsRight() { PrepareCategoriesLabels(kRightSide); }

void TGClass_GDChartStiff::GetUsedDatTypes(TStringList& AList) const {
  if (const TGClass_ChartParamsLists* rows = ChartParamsLists()) rows->GetUsedDatTypes(AList);
}

// ---- The maker's view ----

const TGClass_GDChartDataSource* TStiffChartData::DataSource() const { return FChart.GDChartDataSource(); }

TGClass_GDTimeAxisRange* TStiffChartData::TimeAxisRange() const { return FChart.GDTimeAxisRange(); }

void TStiffChartData::SetTimeRange(double AStart, double AEnd) {
  FChart.SetTimeRangeStart(AStart);
  FChart.SetTimeRangeEnd(AEnd);
}

std::int32_t TStiffChartData::RowCount() const {
  const TGClass_ChartParamsLists* rows = FChart.ChartParamsLists();
  return rows != nullptr ? rows->RowCount() : 0;
}

std::int32_t TStiffChartData::RowParameterCount(std::int32_t ARow) const {
  const TGClass_ChartParamsLists* rows = FChart.ChartParamsLists();
  const TGClass_ChartParamsList* row = rows != nullptr ? rows->Row(ARow) : nullptr;
  // This is the number of parameters the row holds, which may be 0 for a row that is there; a
  // missing row or parameter list counts as 0 too.
  return row != nullptr && row->SingleChartParams() != nullptr ? row->SingleChartParams()->ParamCount() : 0;
}

TGClass_SingleChartParam* TStiffChartData::Parameter(std::int32_t ARow, std::int32_t AParameter) const {
  const TGClass_ChartParamsLists* rows = FChart.ChartParamsLists();
  const TGClass_ChartParamsList* row = rows != nullptr ? rows->Row(ARow) : nullptr;
  // The parameter index is used as the side, 0 for left and 1 for right.
  return row != nullptr ? row->Side(AParameter) : nullptr;
}

std::string TStiffChartData::ParameterFormula(std::int32_t ARow, std::int32_t AParameter) const {
  const TGClass_SingleChartParam* param = Parameter(ARow, AParameter);
  return param != nullptr ? param->Formula() : std::string();
}

void TStiffChartData::SetParameterValue(std::int32_t ARow, std::int32_t AParameter, double AValue) {
  // A value for a missing parameter is dropped. PrepareResultTable reads m_Value, so the values
  // have to be set before the tables are built.
  if (TGClass_SingleChartParam* param = Parameter(ARow, AParameter)) param->m_Value = AValue;
}

void ProvideStiffChartClasses() {
  ProvideVarnikClass(kGDChartStiffClassID, TGClass_GDChartStiff::StaticVarnikClass(), {.HelpClassID = 10784});
  // The attributes are numbered in the order in which InitProperties sets up the items, so a new
  // item has to be added in both places.
  RegisterVarnikAttributes(
      TGClass_GDChartStiff::StaticVarnikClass(),
      {{1, "GDChartAxisX", "TGClass_GDChartAxis"}, {2, "GDChartAxisY", "TGClass_GDChartAxis"},
       {3, "GDChartDataSource", "TGClass_GDChartDataSource"}, {4, "ChartParamsLists", "TGClass_ChartParamsLists"},
       {5, "GDTimeAxisRange", "TGClass_GDTimeAxisRange"}, {6, "TimeRangeStart", "TG_PropertyDateTime"},
       {7, "TimeRangeEnd", "TG_PropertyDateTime"}, {8, "SignOutLine", "TGClass_SignOutLine"}});
}

}  // namespace varnik
