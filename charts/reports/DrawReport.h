// The report element (class 250): draws its report's rows as a paged table. It declares its
// position record and its parameters and keeps every other stored item and child as it loaded
// them, so reports of other writers keep what we do not read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/elements/ElementBase.h"

namespace varnik {

class TGClass_GraphicDrawReport;
class TGClass_Table;
class TGClass_VarnikObject;
class TStringList;
class TGClass_Report;
class TGClass_ReportParams;

// Rows placed on pages: each page starts with the caption row; a row that does not fit an
// empty page under the caption gives error 3, more than 1000 pages error 4.
struct TReportPaging {
  // The first row of each page and the end (exclusive) of its rows.
  std::vector<std::pair<std::int32_t, std::int32_t>> Pages;
  std::uint8_t Error = 0;
};
TReportPaging PageReportRows(std::int32_t AAvailable, std::int32_t ACaptionHeight,
                             const std::vector<std::int32_t>& ARowHeights);

// Where the columns and rows of a calculated report lie, in paper units (0.1 mm).
struct TReportLayoutSizes {
  std::vector<std::int32_t> ColumnLeft;   // from the element's left edge
  std::vector<std::int32_t> ColumnWidth;
  std::int32_t CaptionHeight = 0;
  std::vector<std::int32_t> RowHeights;
};

class TGClass_DrawReport : public TGClass_GraphicElementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ReportParamsIdent = 2 };

  TGClass_DrawReport();
  ~TGClass_DrawReport() override;

  bool ReadsLoadedNode() const override { return true; }
  void InitProperties() override;
  void AfterInitProperties() override;

  // The parameters; null when a foreign child holds their item.
  TGClass_ReportParams* GetReportParams() const;
  // The report of a built kind; null while its kind is kept as a placeholder.
  TGClass_Report* GetReport() const;
  // The calculated result: a stored one is rebuilt by the next calculation, else a run-time one.
  TGClass_GraphicDrawReport& GetDrawReport();

  // For each object of the frame in frame order, a row per record of the report's data table
  // (filtered by the INVID list when the data source names investigation kinds), or of the
  // table a list comparison, statistic or year statistic calculates from it; a plausibility
  // calculator of the report filters the rows first. Then the empty lines and duplicates are
  // removed. A laboratory report builds no rows.
  void CreateElementPictures() override;
  void ClearElementPictures() override;
  // The data table's type; 0 without a report or table.
  std::int32_t GetDataSourceType() override;
  // The rows tab-separated, the caption line first.
  std::string PORTAL_RenderText() override;

  // Measures the rows (each cell wrapped in its column) and pages them.
  void CalcDraw(TDeviceContext* CalcDC) override;
  std::int32_t CALC_GetPageCount() override;
  bool HasPict() override;
  // The current page's rows under the caption row, with designs, lines and margins.
  void DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                    const TGL_DrawOptions& DrawOpt) override;
  // The paper Y where that page's last row ends (pages from 1); the element's bottom when the
  // page has no rows or the report is not calculated.
  std::int32_t GetPagePictEnd(std::int32_t APage) const;
  const TReportLayoutSizes& LayoutSizes() const { return FSizes; }

  // Quick views: the selection parameter (500) is handled when the data source's pre-selection
  // (341) or table selection (338) offers quick-view selectors; a list comparison (450) by a
  // list-comparison report, whose base items 2 and 3 it shows and sets.
  TGClass_GraphicElementar* QView_IAmQVClassHandler(TG_Varnik& Config) override;
  bool QView_PrepareConfigClass(TG_Varnik& Config) override;
  void QView_DoPropChange(TG_Varnik& Config, std::int32_t TheAction) override;
  bool QView_HasQVSelectors(TQVSelectorList* List) override;
  bool QView_SelectorParamChange(std::string_view SelectorName, std::string_view SelectorParam) override;

  // The base's answers the report changes.
  bool LanguageChangedNeedsDATARefresh() override { return true; }
  bool CanExportToExcel() override { return true; }
  bool KeepInSectionBreakOff() override { return true; }
  void LoadSgnSymTabs(std::string_view /*ChangeVARNDEF*/) override {}

 private:
  std::unique_ptr<TGClass_Table> CalculateKindTable(std::int32_t AObjectIndex, TGClass_VarnikObject& AObject,
                                                    TGClass_Table& ADataTable, const TStringList* AINVIDList);

  std::unique_ptr<TGClass_GraphicDrawReport> FRuntimeDrawReport;
  TReportLayoutSizes FSizes;
  TReportPaging FPaging;
};

// Registers the report element (the charts' start-up).
void ProvideDrawReportClass();

}  // namespace varnik
