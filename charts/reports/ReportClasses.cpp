// The stored report classes and the calculated result: accessors over kept items and children.
#include "charts/reports/ReportClasses.h"

#include <algorithm>

#include "catalogues/measurements/ComparisonLists.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassRegistry.h"
#include "core/text/StringBuild.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/TextBundle.h"

namespace varnik {

namespace {

// Collects the direct children whose class is C or derives from it, in the owner's order. The
// result is a separate list of pointers, so a caller may append or free children while walking it,
// but the pointers die with the children. The static_cast rests on the InheritsFrom test just
// before it.
template <class C>
std::vector<C*> ChildrenOf(const TG_Varnik& AOwner) {
  std::vector<C*> children;
  for (TG_Object* item : AOwner) {
    TG_Varnik* child = item->AsVarnik();
    if (child != nullptr && child->InheritsFrom(C::StaticVarnikClass())) children.push_back(static_cast<C*>(child));
  }
  return children;
}

// Gets the first child of class C, or appends one under ident 0 when there is none. A call can
// therefore change the owner, which is why plain readers use FirstChildOf and accept null instead.
template <class C>
C& NeedChild(TG_Varnik& AOwner) {
  if (C* child = FirstChildOf<C>(AOwner)) return *child;
  return *AppendChildOf<C>(AOwner, 0);
}

// Every child of that class freed, the rest of the owner kept.
template <class C>
void FreeChildrenOf(TG_Varnik& AOwner) {
  // ChildrenOf has finished its list before the first FreeI, so removing children does not disturb
  // the walk.
  for (C* child : ChildrenOf<C>(AOwner)) AOwner.FreeI(child);
}

// Any number other than the picture and bar code values reads as text, so callers only ever see
// one of these three types. The stored item is not changed by this.
TReportColumnType ColumnTypeOf(std::int32_t AValue) {
  return AValue == rct_Picture || AValue == rct_BarCode ? static_cast<TReportColumnType>(AValue) : rct_Text;
}

}  // namespace

// ---- Report definition ----

VARNIK_CLASS_DEFINE(TGClass_ReportColParams, TG_PassThrough, "TGClass_ReportColParams")

TReportColumnType TGClass_ReportColParams::ReportColumnType() const {
  return ColumnTypeOf(ReadIntegerItem(*this, ReportColumnTypeIdent));
}

VARNIK_CLASS_DEFINE(TGClass_ReportCol, TG_PassThrough, "TGClass_ReportCol")

TGClass_TextParams* TGClass_ReportCol::TextParams() const { return FirstChildOf<TGClass_TextParams>(*this); }
TGClass_ReportColParams* TGClass_ReportCol::ColParams() const { return FirstChildOf<TGClass_ReportColParams>(*this); }
TGClass_Font* TGClass_ReportCol::Font() const { return FirstChildOf<TGClass_Font>(*this); }

// Gives the column its text parameters, column parameters and font. Children that already exist
// are kept, so a second call adds nothing.
void TGClass_ReportCol::CheckAfterInit() {
  NeedChild<TGClass_TextParams>(*this);
  NeedChild<TGClass_ReportColParams>(*this);
  NeedChild<TGClass_Font>(*this);
}

// Reading never creates the parameters: a column without them has an empty text. SetText does
// create them.
std::string TGClass_ReportCol::Text() const {
  const TGClass_TextParams* params = TextParams();
  return params != nullptr ? params->Text() : std::string();
}

void TGClass_ReportCol::SetText(std::string_view AValue) { NeedChild<TGClass_TextParams>(*this).SetText(AValue); }

// Without a font the alignment is 0, the same fallback as for the vertical one, and no font is
// added by asking.
std::uint8_t TGClass_ReportCol::HorAlign() const {
  const TGClass_Font* font = Font();
  return font != nullptr ? font->SpecialHorAlign() : 0;
}

std::uint8_t TGClass_ReportCol::VerAlign() const {
  const TGClass_Font* font = Font();
  return font != nullptr ? font->SpecialVerAlign() : 0;
}

// Alignment is kept in the column's font, so setting it adds a font to a column that has none.
void TGClass_ReportCol::SetHorAlign(std::uint8_t AValue) { NeedChild<TGClass_Font>(*this).SetSpecialHorAlign(AValue); }
void TGClass_ReportCol::SetVerAlign(std::uint8_t AValue) { NeedChild<TGClass_Font>(*this).SetSpecialVerAlign(AValue); }

VARNIK_CLASS_DEFINE(TGClass_ReportCols, TG_PassThrough, "TGClass_ReportCols")

std::vector<TGClass_ReportCol*> TGClass_ReportCols::Columns() const { return ChildrenOf<TGClass_ReportCol>(*this); }

// CheckAfterInit runs before the column is handed out, so the caller can use its parameters and
// font without null tests.
TGClass_ReportCol* TGClass_ReportCols::AddColumn() {
  TGClass_ReportCol* column = AppendChildOf<TGClass_ReportCol>(*this, 0);
  column->CheckAfterInit();
  return column;
}

VARNIK_CLASS_DEFINE(TGClass_ReportDataSource, TG_PassThrough, "TGClass_ReportDataSource")

std::int32_t TGClass_ReportDataSource::EmptyCheckCol() const {
  // The column number counts from 1: a missing item gives 1, and a stored 0 or -3 is raised to 1.
  // RemoveEmptyLines counts its start column the same way.
  return std::max(1, ReadIntegerItem(*this, EmptyCheckColIdent, 1));
}

TG_Varnik* TGClass_ReportDataSource::PreSelection() const { return FindChildClass(kPreSelectionClassID); }
TG_Varnik* TGClass_ReportDataSource::TableSelection() const { return FindChildClass(kTableSelectionClassID); }

VARNIK_CLASS_DEFINE(TGClass_ReportLayout, TG_PassThrough, "TGClass_ReportLayout")

TGClass_Line* TGClass_ReportLayout::Boundaries() const { return ChildAt<TGClass_Line>(*this, BoundariesIdent); }
// The boundary, horizontal and vertical lines share one class, so they are told apart by their
// ident and not by a search for the first child of that class.
TGClass_Line* TGClass_ReportLayout::HorLines() const { return ChildAt<TGClass_Line>(*this, HorLinesIdent); }
TGClass_Line* TGClass_ReportLayout::VerLines() const { return ChildAt<TGClass_Line>(*this, VerLinesIdent); }

// The test is for any object under the ident, whatever its class, so a second one is never
// appended to a place already taken. What is there is then returned through ChildAt.
TGClass_Line* TGClass_ReportLayout::NeedLine(std::int32_t AIdent) {
  if (GetObject(AIdent) != nullptr) return ChildAt<TGClass_Line>(*this, AIdent);
  return AppendChildOf<TGClass_Line>(*this, AIdent);
}

VARNIK_CLASS_DEFINE(TGClass_GReportCellDesign, TG_PassThrough, "TGClass_GReportCellDesign")

TGClass_Font* TGClass_GReportCellDesign::GetFont() const { return FirstChildOf<TGClass_Font>(*this); }
TGClass_SignOutLine* TGClass_GReportCellDesign::GetBackGround() const {
  return FirstChildOf<TGClass_SignOutLine>(*this);
}

VARNIK_CLASS_DEFINE(TGClass_GReportCellDesigns, TG_PassThrough, "TGClass_GReportCellDesigns")

std::vector<TGClass_GReportCellDesign*> TGClass_GReportCellDesigns::Designs() const {
  return ChildrenOf<TGClass_GReportCellDesign>(*this);
}

TGClass_GReportCellDesign* TGClass_GReportCellDesigns::AddDesign() {
  return AppendChildOf<TGClass_GReportCellDesign>(*this, 0);
}

VARNIK_CLASS_DEFINE(TGClass_Report, TG_PassThrough, "TGClass_Report")

TGClass_ReportCols* TGClass_Report::ReportCols() const { return FirstChildOf<TGClass_ReportCols>(*this); }
TGClass_ReportLayout* TGClass_Report::ReportLayout() const { return FirstChildOf<TGClass_ReportLayout>(*this); }
TGClass_ReportDataSource* TGClass_Report::ReportDataSource() const {
  return FirstChildOf<TGClass_ReportDataSource>(*this);
}
TGClass_GReportCellDesigns* TGClass_Report::CellDesigns() const {
  return FirstChildOf<TGClass_GReportCellDesigns>(*this);
}
// These variants add the missing part to the report, while the getters above return null for it.
// Use them for writing, as a mere look would otherwise change the stored report.
TGClass_ReportCols& TGClass_Report::NeedReportCols() { return NeedChild<TGClass_ReportCols>(*this); }
TGClass_ReportLayout& TGClass_Report::NeedReportLayout() { return NeedChild<TGClass_ReportLayout>(*this); }
TGClass_ReportDataSource& TGClass_Report::NeedReportDataSource() {
  return NeedChild<TGClass_ReportDataSource>(*this);
}
TGClass_GReportCellDesigns& TGClass_Report::NeedCellDesigns() { return NeedChild<TGClass_GReportCellDesigns>(*this); }

VARNIK_CLASS_DEFINE(TGClass_ReportLabor, TGClass_Report, "TGClass_ReportLabor")

TG_Varnik* TGClass_ReportLabor::FindComparisonList(std::string_view AMacro) {
  // Looks up the list named by a macro of the form group#list. For "$%LCVALUE:Blood#Basic$" the
  // macro starts at 1 and its colon is at 9, so the names start at 10; cutting at the next "$"
  // leaves "Blood#Basic", which gives group "Blood" and list "Basic".
  static constexpr std::string_view kMacro = "%LCVALUE:";
  const std::size_t start = AMacro.find(kMacro);
  if (start == std::string_view::npos) return nullptr;
  std::string_view names = AMacro.substr(AMacro.find(':', start) + 1);
  // Without a closing "$" find gives npos and the whole rest is kept. The cut comes before the
  // search for "#", so a "#" in the text after the macro is not taken for the divider.
  names = names.substr(0, names.find('$'));  // a column text writes the macro between "$" signs
  const std::size_t hash = names.find('#');
  if (hash == std::string_view::npos) return nullptr;
  const std::string_view groupName = names.substr(0, hash);
  const std::string_view listName = names.substr(hash + 1);
  const TGClass_MeasurementDescription* description = SystemMeasurementDescription();
  const TGClass_MeasurementDataTypes* dataTypes = description != nullptr ? description->GetDataTypes() : nullptr;
  // The null test sits in the loop condition, so a missing description or missing data types
  // simply end in the null result below.
  for (std::int32_t i = 0; dataTypes != nullptr && i < dataTypes->DataTypeCount(); ++i) {
    const TGClass_MeasurementDataType* dataType = dataTypes->DataType(i);
    // Data types whose compare lists are of another class give null here and are passed over.
    const auto* groups = dataType != nullptr ? dynamic_cast<const TGClass_CompListGroups*>(dataType->CompareLists()) : nullptr;
    const TGClass_CompListGroup* group = groups != nullptr ? groups->GROUP_Get(groupName) : nullptr;
    // The first data type holding both names wins. One that has the group but not the list does
    // not end the search, as a later data type may use the same group name.
    if (TGClass_CompList* list = group != nullptr ? group->COMPLIST_Get(listName) : nullptr) return list;
  }
  return nullptr;
}

VARNIK_CLASS_DEFINE(TGClass_ReportParams, TG_PassThrough, "TGClass_ReportParams")

TGClass_Report* TGClass_ReportParams::GetReport() const { return FirstChildOf<TGClass_Report>(*this); }

// Finds the report by its class number and not by its C++ type, so it also returns a child that is
// no TGClass_Report object, for which GetReport gives null. The number must match exactly; derived
// classes do not count, so a further report kind needs its own entry in the list.
TG_Varnik* TGClass_ReportParams::GetReportObject() const {
  static constexpr std::uint16_t kReportKinds[] = {kReportClassID, kListComparisonClassID, kReportStatClassID,
                                                   kReportYearStatClassID, kReportLaborClassID};
  for (TG_Object* item : *this) {
    TG_Varnik* child = item->AsVarnik();
    // Stored items that are not objects of this class family are skipped, since only those have a
    // class number to compare.
    if (child == nullptr) continue;
    if (std::find(std::begin(kReportKinds), std::end(kReportKinds), child->GetVarnikClassRegGUID()) !=
        std::end(kReportKinds))
      return child;
  }
  return nullptr;
}

// ---- Calculated result ----

VARNIK_CLASS_DEFINE(TGClass_GReportCell, TG_PassThrough, "TGClass_GReportCell")

TReportColumnType TGClass_GReportCell::CellType() const { return ColumnTypeOf(ReadIntegerItem(*this, CellTypeIdent)); }

TGClass_GraphicCellDesign* TGClass_GReportCell::CellDesign() const {
  return ChildAt<TGClass_GraphicCellDesign>(*this, CellDesignIdent);
}

// Creates the design only when nothing lies under its ident; CellDesign alone leaves the cell as
// it is.
TGClass_GraphicCellDesign* TGClass_GReportCell::NeedCellDesign() {
  if (GetObject(CellDesignIdent) != nullptr) return CellDesign();
  return AppendChildOf<TGClass_GraphicCellDesign>(*this, CellDesignIdent);
}

VARNIK_CLASS_DEFINE(TGClass_GReportCells, TG_PassThrough, "TGClass_GReportCells")

std::vector<TGClass_GReportCell*> TGClass_GReportCells::Cells() const { return ChildrenOf<TGClass_GReportCell>(*this); }

// A cell stores no row number here: its row is its position among the column's cells. Appending
// therefore fills the column's next row, and cells must be added from top to bottom.
TGClass_GReportCell* TGClass_GReportCells::AddCell(std::string_view ACellText) {
  TGClass_GReportCell* cell = AppendChildOf<TGClass_GReportCell>(*this, 0);
  cell->SetCellText(ACellText);
  return cell;
}

VARNIK_CLASS_DEFINE(TGClass_GReportColumn, TG_PassThrough, "TGClass_GReportColumn")

TGClass_GReportCells& TGClass_GReportColumn::GetCells() { return NeedChild<TGClass_GReportCells>(*this); }

VARNIK_CLASS_DEFINE(TGClass_GReportColumns, TG_PassThrough, "TGClass_GReportColumns")

std::vector<TGClass_GReportColumn*> TGClass_GReportColumns::Columns() const {
  return ChildrenOf<TGClass_GReportColumn>(*this);
}

TGClass_GReportColumn* TGClass_GReportColumns::AddColumn(std::string_view ATitle) {
  TGClass_GReportColumn* column = AppendChildOf<TGClass_GReportColumn>(*this, 0);
  column->SetTitle(ATitle);
  return column;
}

VARNIK_CLASS_DEFINE(TGClass_GReportLine, TG_PassThrough, "TGClass_GReportLine")

VARNIK_CLASS_DEFINE(TGClass_GReportLines, TG_PassThrough, "TGClass_GReportLines")

std::vector<TGClass_GReportLine*> TGClass_GReportLines::Lines() const { return ChildrenOf<TGClass_GReportLine>(*this); }
// Lines belong to rows by position too: RemoveEmptyLines takes the n-th line for the n-th row.
TGClass_GReportLine* TGClass_GReportLines::AddLine() { return AppendChildOf<TGClass_GReportLine>(*this, 0); }

VARNIK_CLASS_DEFINE(TGClass_GReport, TG_PassThrough, "TGClass_GReport")

TGClass_GReportColumns& TGClass_GReport::GetColumns() { return NeedChild<TGClass_GReportColumns>(*this); }
TGClass_GReportLines& TGClass_GReport::GetLines() { return NeedChild<TGClass_GReportLines>(*this); }

// The longest column decides: columns with 3 and 5 cells give 5 rows, no columns give 0. It is not
// const because GetColumns and GetCells create a missing container.
std::int32_t TGClass_GReport::RowCount() {
  std::size_t rows = 0;
  for (TGClass_GReportColumn* column : GetColumns().Columns()) rows = std::max(rows, column->GetCells().Cells().size());
  return static_cast<std::int32_t>(rows);
}

// Frees the columns and lines but keeps their two containers, along with children of other classes
// in them, ready for a new calculation.
void TGClass_GReport::ClearResult() {
  FreeChildrenOf<TGClass_GReportColumn>(GetColumns());
  FreeChildrenOf<TGClass_GReportLine>(GetLines());
}

// Pads the shorter columns with empty cells at the bottom. With 3 and 5 cells the first column
// gets two more. Lines are not padded.
void TGClass_GReport::EvenRows() {
  const std::int32_t rows = RowCount();
  for (TGClass_GReportColumn* column : GetColumns().Columns()) {
    TGClass_GReportCells& cells = column->GetCells();
    for (auto count = static_cast<std::int32_t>(cells.Cells().size()); count < rows; ++count) cells.AddCell("");
  }
}

void TGClass_GReport::RemoveEmptyLines(std::int32_t AFromColumn) {
  // Must come first: the loops below take the row count from the first column and index all the
  // others with it, which holds only for columns of equal length.
  EvenRows();
  const std::vector<TGClass_GReportColumn*> columns = GetColumns().Columns();
  // The cells and lines are listed before anything is freed, so a row index keeps meaning the
  // original row even after earlier rows are gone.
  std::vector<std::vector<TGClass_GReportCell*>> cells;
  for (TGClass_GReportColumn* column : columns) cells.push_back(column->GetCells().Cells());
  // Turns the number counted from 1 into an index: 3 becomes 2, and 0 or less starts at the first
  // column. Columns before it do not keep a row alive, so a row with only a running number there
  // can still count as empty.
  const std::size_t first = static_cast<std::size_t>(std::max(1, AFromColumn) - 1);
  const std::size_t rows = cells.empty() ? 0 : cells.front().size();
  const std::vector<TGClass_GReportLine*> lines = GetLines().Lines();
  for (std::size_t row = 0; row < rows; ++row) {
    bool empty = true;
    for (std::size_t column = first; column < cells.size() && empty; ++column)
      empty = cells[column][row]->CellText().empty();
    if (!empty) continue;
    // The row's cell goes from every column, including those left out of the test; otherwise the
    // columns would shift against each other.
    for (std::size_t column = 0; column < cells.size(); ++column) columns[column]->GetCells().FreeI(cells[column][row]);
    // There may be fewer lines than rows, and a row beyond the last line has none to free.
    if (row < lines.size()) GetLines().FreeI(lines[row]);
  }
}

// The column counts from 0 here, unlike in RemoveEmptyLines, and an index out of range leaves the
// result unchanged.
void TGClass_GReport::BlankDuplicates(std::int32_t AColumn) {
  const std::vector<TGClass_GReportColumn*> columns = GetColumns().Columns();
  if (AColumn < 0 || static_cast<std::size_t>(AColumn) >= columns.size()) return;
  // Compared with the text above as calculated, not as already blanked: a run of three shows once.
  std::string previous;
  bool first = true;
  // Only direct neighbours are compared: A, A, A, B, A becomes A, empty, empty, B, A.
  for (TGClass_GReportCell* cell : columns[static_cast<std::size_t>(AColumn)]->GetCells().Cells()) {
    // The text is copied before the cell may be blanked, so the next cell is compared with the
    // calculated text.
    std::string text = cell->CellText();
    if (!first && text == previous) cell->SetCellText("");
    previous = std::move(text);
    first = false;
  }
}

VARNIK_CLASS_DEFINE(TGClass_GraphicDrawReport, TG_PassThrough, "TGClass_GraphicDrawReport")

TGClass_GReport& TGClass_GraphicDrawReport::GetReport() { return NeedChild<TGClass_GReport>(*this); }

std::string TGClass_GraphicDrawReport::GetContentSeparated(std::string_view ASeparator, bool AWithCaptions) {
  const std::vector<std::vector<std::string>> table = GetContentTable();
  std::size_t rows = 0;
  for (const auto& column : table) rows = std::max(rows, column.size());
  // Quoting keeps a text holding the separator, a quote or a line break in its one cell.
  const auto cellText = [&](std::string_view text) {
    // The test for an empty separator is needed because a search for an empty string succeeds in
    // any text, which would quote every cell.
    const bool quote = (!ASeparator.empty() && text.find(ASeparator) != std::string_view::npos) ||
                       text.find_first_of("\"\r\n") != std::string_view::npos;
    return quote ? EncloseInDoubleQuotes(text) : std::string(text);
  };
  std::string result;
  // Row 0 holds the titles, so leaving out the captions means starting at 1.
  for (std::size_t row = AWithCaptions ? 0 : 1; row < rows; ++row) {
    for (std::size_t column = 0; column < table.size(); ++column) {
      // The separator is written even when a shorter column has no cell in this row, which keeps
      // the following columns in their places.
      if (column > 0) result += ASeparator;
      if (row < table[column].size()) result += cellText(table[column][row]);
    }
    // Every line gets the line end, the last one too. With ";" the titles Name and Value over the
    // cells 7 and 12 give "Name;Value" and "7;12", each closed by a line break.
    result += "\r\n";
  }
  return result;
}

// The outer index is the column and the inner one the row, with the title at 0 and the first cell
// at 1. Columns may differ in length, so check the size before indexing.
std::vector<std::vector<std::string>> TGClass_GraphicDrawReport::GetContentTable() {
  std::vector<std::vector<std::string>> table;
  for (TGClass_GReportColumn* column : GetReport().GetColumns().Columns()) {
    std::vector<std::string>& texts = table.emplace_back();
    texts.push_back(column->Title());
    for (const TGClass_GReportCell* cell : column->GetCells().Cells()) texts.push_back(cell->CellText());
  }
  return table;
}

// Ties the class number of each class defined above to its class object. A class added here needs
// its pair in this list as well.
void ProvideReportClasses() {
  ProvideVarnikClass(kReportColParamsClassID, TGClass_ReportColParams::StaticVarnikClass());
  ProvideVarnikClass(kReportColClassID, TGClass_ReportCol::StaticVarnikClass());
  ProvideVarnikClass(kReportColsClassID, TGClass_ReportCols::StaticVarnikClass());
  ProvideVarnikClass(kReportDataSourceClassID, TGClass_ReportDataSource::StaticVarnikClass());
  ProvideVarnikClass(kReportLayoutClassID, TGClass_ReportLayout::StaticVarnikClass());
  ProvideVarnikClass(kGReportCellDesignClassID, TGClass_GReportCellDesign::StaticVarnikClass());
  ProvideVarnikClass(kGReportCellDesignsClassID, TGClass_GReportCellDesigns::StaticVarnikClass());
  ProvideVarnikClass(kReportClassID, TGClass_Report::StaticVarnikClass());
  ProvideVarnikClass(kReportLaborClassID, TGClass_ReportLabor::StaticVarnikClass());
  ProvideVarnikClass(kReportParamsClassID, TGClass_ReportParams::StaticVarnikClass());
  ProvideVarnikClass(kGReportCellClassID, TGClass_GReportCell::StaticVarnikClass());
  ProvideVarnikClass(kGReportCellsClassID, TGClass_GReportCells::StaticVarnikClass());
  ProvideVarnikClass(kGReportColumnClassID, TGClass_GReportColumn::StaticVarnikClass());
  ProvideVarnikClass(kGReportColumnsClassID, TGClass_GReportColumns::StaticVarnikClass());
  ProvideVarnikClass(kGReportLineClassID, TGClass_GReportLine::StaticVarnikClass());
  ProvideVarnikClass(kGReportLinesClassID, TGClass_GReportLines::StaticVarnikClass());
  ProvideVarnikClass(kGReportClassID, TGClass_GReport::StaticVarnikClass());
  ProvideVarnikClass(kGraphicDrawReportClassID, TGClass_GraphicDrawReport::StaticVarnikClass());
}

}  // namespace varnik
