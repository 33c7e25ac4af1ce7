// The report element's paging and drawing: rows measured with each cell wrapped in its column,
// placed on pages under a caption row that repeats, and drawn with designs, lines and margins.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "charts/reports/DrawReport.h"
#include "charts/reports/ReportClasses.h"
#include "core/util/ClassStream.h"
#include "graphics/elements/FrameDatabase.h"
#include "graphics/pictures/BarCode.h"
#include "graphics/pictures/JPGImage.h"
#include "graphics/pictures/PictureDisplayFile.h"
#include "graphics/device/RasterContext.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/TextWrap.h"

namespace varnik {

namespace {

// The space between a cell's border and its text (0.1 mm).
constexpr std::int32_t kCellPadding = 10;
// Checked after a page is added: 1000 pages pass, the 1001st gives error 4.
constexpr std::size_t kMaxReportPages = 1000;

// Fonts of cells without a column font of their own: the element's defaults.
const TGClass_Font& DefaultReportFont() {
  // Built on first use and kept until the program ends, so the references ColumnFont returns stay
  // valid.
  static const auto font = TG_Varnik::CreateRoot<TGClass_Font>();
  return *font;
}

const TGClass_Font& ColumnFont(const TGClass_ReportCol* AColumn) {
  const TGClass_Font* font = AColumn != nullptr ? AColumn->Font() : nullptr;
  return font != nullptr ? *font : DefaultReportFont();
}

// The lines of a text wrapped into AWidth (device units) on ADC with AFont selected.
std::vector<std::string> CellLines(TDeviceContext& ADC, const TWO_System& AWorld, const TGClass_Font& AFont,
                                   std::string_view AText, std::int32_t AWidth) {
  // No lines for an empty text: the row measuring still counts it as one line, and drawCell stops
  // after the background.
  if (AText.empty()) return {};
  TSelectedFont selected = AFont.SelectFont(&AWorld, ADC, true, false);
  // A column narrower than its padding gives a width of zero or less, for example 15 - 20 = -5, so
  // at least one device unit is passed on.
  return WrapTextLines(ADC, AText, std::max(1, AWidth));
}

// Converts both edges and subtracts, so that any offset in the conversion cancels out and the
// width agrees with the rounding of the edges.
std::int32_t DeviceWidth(const TWO_System& AWorld, std::int32_t ALeft, std::int32_t AWidth) {
  return AWorld.ConWX(ALeft + AWidth) - AWorld.ConWX(ALeft);
}

}  // namespace

// Fills pages greedily with ranges of rows, the end exclusive. With 100 available, a caption of 20
// and three rows of 30, the space is 80 and the pages are (0,2) and (2,3). The caption is deducted
// on each page because it repeats there.
TReportPaging PageReportRows(std::int32_t AAvailable, std::int32_t ACaptionHeight,
                             const std::vector<std::int32_t>& ARowHeights) {
  TReportPaging paging;
  const std::int32_t space = AAvailable - ACaptionHeight;
  std::size_t row = 0;
  // A report without rows still has one page, which shows its captions.
  if (ARowHeights.empty()) paging.Pages.emplace_back(0, 0);
  while (row < ARowHeights.size()) {
    // Rows are not split, so one higher than the space ends the paging with error 3. The test also
    // guarantees that the inner loop takes at least one row; without it the outer loop would never
    // advance.
    if (ARowHeights[row] > space) {
      paging.Error = 3;
      paging.Pages.clear();
      return paging;
    }
    const std::size_t first = row;
    std::int32_t used = 0;
    while (row < ARowHeights.size() && used + ARowHeights[row] <= space) used += ARowHeights[row++];
    paging.Pages.emplace_back(static_cast<std::int32_t>(first), static_cast<std::int32_t>(row));
    if (paging.Pages.size() > kMaxReportPages) {
      paging.Error = 4;
      paging.Pages.clear();
      return paging;
    }
  }
  return paging;
}

// Measures the columns and rows, pages them, and leaves the outcome in FSizes and FPaging for
// DrawToDevice and the page queries. It must run again whenever the result, the layout or the
// element's size changes.
void TGClass_DrawReport::CalcDraw(TDeviceContext* CalcDC) {
  TGClass_GraphicElementar::CalcDraw(CalcDC);
  // Stays false until the paging has succeeded, so if the measuring is cut short DrawToDevice
  // draws no table.
  CalcOK = false;
  CalcError = 0;
  // Sizes are appended below, so leftovers of an earlier run would shift the column and row
  // indices.
  FSizes = {};
  FPaging = {};
  TMeasuringContext display;
  TDeviceContext& dc = CalcDC != nullptr ? *CalcDC : display;
  const TWO_System world = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
  const TGClass_Report* report = GetReport();
  const TGClass_ReportLayout* layout = report != nullptr ? report->ReportLayout() : nullptr;
  const std::int32_t top = layout != nullptr ? layout->TopMargin() : 0;
  const std::int32_t bottom = layout != nullptr ? layout->BottomMargin() : 0;
  const std::int32_t left = layout != nullptr ? layout->LeftMargin() : 0;
  const std::int32_t right = layout != nullptr ? layout->RightMargin() : 0;
  const std::vector<TGClass_ReportCol*> definitions =
      report != nullptr && report->ReportCols() != nullptr ? report->ReportCols()->Columns()
                                                           : std::vector<TGClass_ReportCol*>{};
  const std::vector<TGClass_GReportColumn*> columns = GetDrawReport().GetReport().GetColumns().Columns();

  // Sized columns take their width, the others share what is left.
  std::int32_t sized = 0;
  std::int32_t shares = 0;
  // Result columns and definitions are matched by index. A result column beyond the definitions
  // counts as unsized and takes the default font.
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const TGClass_ReportColParams* params = i < definitions.size() ? definitions[i]->ColParams() : nullptr;
    const std::int32_t width = params != nullptr ? params->ColumnWidth() : 0;
    if (width > 0)
      sized += width;
    else
      ++shares;
  }
  // With a width of 1900, margins of 100 and 50, 750 in sized columns and two unsized ones, each
  // share is 1000 / 2 = 500. If the sized columns already fill the width, the share is 0. The
  // division drops its remainder, so the table may end a few units short of the right margin.
  const std::int32_t share = shares > 0 ? std::max(0, XWide() - left - right - sized) / shares : 0;
  // Lefts are relative to the element and include the left margin; DrawToDevice adds XPos().
  std::int32_t x = left;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const TGClass_ReportColParams* params = i < definitions.size() ? definitions[i]->ColParams() : nullptr;
    const std::int32_t width = params != nullptr && params->ColumnWidth() > 0 ? params->ColumnWidth() : share;
    FSizes.ColumnLeft.push_back(x);
    FSizes.ColumnWidth.push_back(width);
    x += width;
  }

  // A row is as high as its highest cell.
  const auto rowHeight = [&](const std::vector<std::string>& texts) {
    std::int32_t height = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const TGClass_Font& font = ColumnFont(i < definitions.size() ? definitions[i] : nullptr);
      const std::int32_t textWidth = DeviceWidth(world, FSizes.ColumnLeft[i], FSizes.ColumnWidth[i] - 2 * kCellPadding);
      const auto lines = static_cast<std::int32_t>(CellLines(dc, world, font, texts[i], textWidth).size());
      // An empty cell counts as one line, so a blank row keeps its height. Three lines of 40 give
      // 120, and the padding above and below makes it 140.
      height = std::max(height, std::max(1, lines) * font.GetLineHighWorld(world));
    }
    return height + 2 * kCellPadding;
  };
  std::vector<std::vector<TGClass_GReportCell*>> cells;
  std::vector<std::string> titles;
  for (TGClass_GReportColumn* column : columns) {
    cells.push_back(column->GetCells().Cells());
    titles.push_back(column->Title());
  }
  FSizes.CaptionHeight = columns.empty() ? 0 : rowHeight(titles);
  // The first column sets the number of rows. A shorter column is measured with empty texts, and
  // cells beyond that number are not shown.
  const std::size_t rows = cells.empty() ? 0 : cells.front().size();
  std::vector<std::string> texts(columns.size());
  for (std::size_t row = 0; row < rows; ++row) {
    for (std::size_t i = 0; i < columns.size(); ++i)
      texts[i] = row < cells[i].size() ? cells[i][row]->CellText() : std::string();
    FSizes.RowHeights.push_back(rowHeight(texts));
  }
  // Only the margins are taken off here; PageReportRows deducts the caption itself.
  FPaging = PageReportRows(YWide() - top - bottom, FSizes.CaptionHeight, FSizes.RowHeights);
  CalcError = FPaging.Error;
  CalcOK = CalcError == 0;
  // Writes the place of each row back into the stored result, pages counted from 1. After a paging
  // error there are no pages, so the lines keep their earlier values; rows without a line are
  // passed over.
  const std::vector<TGClass_GReportLine*> lines = GetDrawReport().GetReport().GetLines().Lines();
  for (std::size_t page = 0; page < FPaging.Pages.size(); ++page)
    for (std::int32_t row = FPaging.Pages[page].first; row < FPaging.Pages[page].second; ++row)
      if (static_cast<std::size_t>(row) < lines.size()) {
        lines[static_cast<std::size_t>(row)]->SetHeight(FSizes.RowHeights[static_cast<std::size_t>(row)]);
        lines[static_cast<std::size_t>(row)]->SetPage(static_cast<std::int32_t>(page) + 1);
      }
}

// 0 before CalcDraw and after a paging error, 1 for a report with captions only.
std::int32_t TGClass_DrawReport::CALC_GetPageCount() { return static_cast<std::int32_t>(FPaging.Pages.size()); }

// Goes by rows, not pages: a report with only captions has a page but answers false.
bool TGClass_DrawReport::HasPict() { return !FSizes.RowHeights.empty(); }

// The lower edge of the table on a page counted from 1. With YPos 100, top margin 20, caption 50
// and two rows of 60 it is 290. For a page that does not exist it is the element's own lower edge.
std::int32_t TGClass_DrawReport::GetPagePictEnd(std::int32_t APage) const {
  if (APage < 1 || static_cast<std::size_t>(APage) > FPaging.Pages.size()) return YPos() + YWide();
  const TGClass_Report* report = GetReport();
  const TGClass_ReportLayout* layout = report != nullptr ? report->ReportLayout() : nullptr;
  std::int32_t y = YPos() + (layout != nullptr ? layout->TopMargin() : 0) + FSizes.CaptionHeight;
  const auto& [first, end] = FPaging.Pages[static_cast<std::size_t>(APage - 1)];
  for (std::int32_t row = first; row < end; ++row) y += FSizes.RowHeights[static_cast<std::size_t>(row)];
  return y;
}

// Draws the active page from the sizes CalcDraw stored. They are indexed by result column and row,
// so the result must not change between the two calls.
void TGClass_DrawReport::DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                      const TGL_DrawOptions& DrawOpt) {
  TGClass_GraphicElementar::DrawToDevice(DrawDC, ParentClass, World, DrawOpt);
  if (DrawDC == nullptr || !CalcOK) return;
  // An active page below 1 draws page 1; one past the last draws no table.
  const std::int32_t page = std::max(1, GetGraphActPage());
  if (static_cast<std::size_t>(page) > FPaging.Pages.size()) return;
  const TGClass_Report* report = GetReport();
  const TGClass_ReportLayout* layout = report != nullptr ? report->ReportLayout() : nullptr;
  const std::vector<TGClass_ReportCol*> definitions =
      report != nullptr && report->ReportCols() != nullptr ? report->ReportCols()->Columns()
                                                           : std::vector<TGClass_ReportCol*>{};
  const std::vector<TGClass_GReportColumn*> columns = GetDrawReport().GetReport().GetColumns().Columns();
  // Needed before the table edges are worked out: front() and back() on empty sizes are undefined.
  if (columns.empty()) return;
  const std::int32_t x0 = XPos();
  const std::int32_t y0 = YPos() + (layout != nullptr ? layout->TopMargin() : 0);
  const std::int32_t tableLeft = x0 + FSizes.ColumnLeft.front();
  const std::int32_t tableRight = x0 + FSizes.ColumnLeft.back() + FSizes.ColumnWidth.back();

  // One cell: its design's background, then its lines of text aligned by the column font.
  const auto drawCell = [&](std::size_t column, std::int32_t top, std::int32_t height, std::string_view text,
                            const TGClass_GraphicCellDesign* design) {
    const TGClass_ReportCol* definition = column < definitions.size() ? definitions[column] : nullptr;
    const TGClass_Font& columnFont = ColumnFont(definition);
    // The design's font replaces the column's for the text only. Alignment is still read from the
    // column font further down.
    const TGClass_Font* designFont = design != nullptr ? design->Font() : nullptr;
    const TGClass_Font& font = designFont != nullptr ? *designFont : columnFont;
    const std::int32_t left = x0 + FSizes.ColumnLeft[column];
    const std::int32_t width = FSizes.ColumnWidth[column];
    if (design != nullptr && design->BackGround() != nullptr)
      design->BackGround()->DrawRectangle(DrawDC, nullptr, World, Layer(), left, top, left + width, top + height, true);
    const std::int32_t available = DeviceWidth(World, left + kCellPadding, width - 2 * kCellPadding);
    const std::vector<std::string> lines = CellLines(*DrawDC, World, font, text, available);
    if (lines.empty()) return;
    // The selection made inside CellLines ended with that call, so the font is selected again for
    // drawing.
    TSelectedFont selected = font.SelectFont(&World, *DrawDC, true, false);
    DrawDC->SetTextAlign(0);  // the font keeps the cell codes in its alignment word
    const std::int32_t lineHigh = font.GetLineHighWorld(World);
    const std::int32_t blockHigh = static_cast<std::int32_t>(lines.size()) * lineHigh;
    const std::uint8_t verAlign = columnFont.SpecialVerAlign();
    std::int32_t y = top + kCellPadding;
    // In a row of 100 with a text block of 60, centred text starts 20 below the top and
    // bottom-aligned text 30 below, which leaves the padding of 10 under it. Other codes keep the
    // text at the top.
    if (verAlign == 1) y = top + (height - blockHigh) / 2;
    if (verAlign == 2) y = top + height - kCellPadding - blockHigh;
    const std::uint8_t horAlign = columnFont.SpecialHorAlign();
    for (const std::string& line : lines) {
      // From here x is in device units, like the measured text width, while y stays in world units
      // and is converted line by line. With 300 available and a text of 200, centring adds 50 and
      // right alignment 100.
      std::int32_t x = World.ConWX(left + kCellPadding);
      if (horAlign != 0) {
        const std::int32_t textWidth = TextMeasurer().TextWidth(*DrawDC, line);
        const std::int32_t room = available - textWidth;
        x += horAlign == 1 ? room / 2 : room;
      }
      TGClass_Font::DrawText(*DrawDC, x, World.ConWY(y), line);
      y += lineHigh;
    }
  };

  // A bar-code cell: its design's background, then its text as a bar code inside the padding. A
  // column keeps no bar-code options: Code 128 encodes any text a cell holds.
  // A figure cell's design background; the figure's place inside the padding.
  const auto figureCell = [&](std::size_t column, std::int32_t top, std::int32_t height,
                              const TGClass_GReportCell& cell) {
    const std::int32_t left = x0 + FSizes.ColumnLeft[column];
    const std::int32_t width = FSizes.ColumnWidth[column];
    const TGClass_GraphicCellDesign* design = cell.CellDesign();
    if (design != nullptr && design->BackGround() != nullptr)
      design->BackGround()->DrawRectangle(DrawDC, nullptr, World, Layer(), left, top, left + width, top + height, true);
    return TRect32{World.ConWX(left + kCellPadding), World.ConWY(top + kCellPadding),
                   World.ConWX(left + width - kCellPadding), World.ConWY(top + height - kCellPadding)};
  };

  const auto drawBarCode = [&](std::size_t column, std::int32_t top, std::int32_t height,
                               const TGClass_GReportCell& cell) {
    // Called before the text is checked, so an empty bar-code cell still shows its design's
    // background.
    const TRect32 rect = figureCell(column, top, height, cell);
    const std::string text = cell.CellText();
    if (text.empty()) return;
    DrawBarCode(*DrawDC, rect, text, Code128, true, ra0, 0);
  };

  // A picture cell: the file its document name gives, fitted inside the padding. Names come
  // from records: only files inside the graphic's folder or the database's document roots are
  // opened, and a file that does not load leaves the cell empty.
  TPictureFileGate gate;
  gate.SourceFolder = GetGraphSourceFolder();
  if (const IFrameDatabase* database = GetDATA_FrameDatabase()) gate.DocumentRoots = database->DocumentRoots();
  const auto drawPicture = [&](std::size_t column, std::int32_t top, std::int32_t height,
                               const TGClass_GReportCell& cell) {
    TRect32 rect = figureCell(column, top, height, cell);
    // The name AddCell in the column calculation stored: the translated document name for picture
    // type 1, otherwise the cell text.
    const std::string name = cell.CellDocumentName();
    const std::string found = name.empty() ? std::string() : FindPictureDisplayFile(name, gate);
    if (found.empty()) return;
    TSJPGImage image;
    try {
      image.LoadFromFile(found);
    } catch (const std::exception&) {
      // One unreadable picture must not stop the rest of the page from being drawn.
      return;
    }
    image.DrawWithoutEffects(DrawDC, rect, true);
  };

  std::int32_t y = y0;
  // Captions are drawn on whichever page is active, without a design: column font, no background.
  for (std::size_t i = 0; i < columns.size(); ++i) drawCell(i, y, FSizes.CaptionHeight, columns[i]->Title(), nullptr);
  // Entry 0 is the caption's top and the rows follow. The horizontal lines start at entry 1, so
  // the first lies under the caption.
  std::vector<std::int32_t> rowTops{y};
  y += FSizes.CaptionHeight;
  std::vector<std::vector<TGClass_GReportCell*>> cells;
  for (TGClass_GReportColumn* column : columns) cells.push_back(column->GetCells().Cells());
  const auto& [first, end] = FPaging.Pages[static_cast<std::size_t>(page - 1)];
  for (std::int32_t row = first; row < end; ++row) {
    rowTops.push_back(y);
    const std::int32_t height = FSizes.RowHeights[static_cast<std::size_t>(row)];
    for (std::size_t i = 0; i < columns.size(); ++i) {
      // A column shorter than the others leaves its place blank; neither text nor background is
      // drawn.
      if (static_cast<std::size_t>(row) >= cells[i].size()) continue;
      const TGClass_GReportCell* cell = cells[i][static_cast<std::size_t>(row)];
      if (cell->CellType() == rct_BarCode) {
        drawBarCode(i, y, height, *cell);
        continue;
      }
      if (cell->CellType() == rct_Picture) {
        drawPicture(i, y, height, *cell);
        continue;
      }
      drawCell(i, y, height, cell->CellText(), cell->CellDesign());
    }
    y += height;
  }
  // After the row loop y is the table's lower edge, which the lines below rely on. Without a
  // layout the cells stand without lines.
  if (layout == nullptr) return;
  const auto drawLine = [&](const TGClass_Line* line, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (line == nullptr) return;
    TPenSelection pen(*DrawDC, line->Pen(World));
    World.Line(*DrawDC, x1, y1, x2, y2);
  };
  // Lines lie at the top of each row only. With a caption of 50 and two rows of 60 they are at 50
  // and 110; the edge at 170 belongs to the boundaries.
  for (std::size_t i = 1; i < rowTops.size(); ++i) drawLine(layout->HorLines(), tableLeft, rowTops[i], tableRight, rowTops[i]);
  // Starts at the second column, so vertical lines fall between columns and the outer edges are
  // left to the boundaries.
  for (std::size_t i = 1; i < columns.size(); ++i) {
    const std::int32_t cx = x0 + FSizes.ColumnLeft[i];
    drawLine(layout->VerLines(), cx, y0, cx, y);
  }
  if (const TGClass_Line* bounds = layout->Boundaries()) {
    drawLine(bounds, tableLeft, y0, tableRight, y0);
    drawLine(bounds, tableRight, y0, tableRight, y);
    drawLine(bounds, tableRight, y, tableLeft, y);
    drawLine(bounds, tableLeft, y, tableLeft, y0);
  }
}

}  // namespace varnik
