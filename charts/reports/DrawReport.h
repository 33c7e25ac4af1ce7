// The report element (class 250): draws its report's rows as a paged table. It declares its
// position record and its parameters and keeps every other stored item and child as it loaded
// them, so reports of other writers keep what we do not read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/elements/ElementBase.h"

namespace varnik {

class TGClass_GraphicDrawReport;
class TGClass_Report;
class TGClass_ReportParams;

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
  // (filtered by the INVID list when the data source names investigation kinds), then the
  // empty lines and duplicates removed. A report of a kind still kept as its placeholder, and a
  // laboratory report, builds no rows.
  void CreateElementPictures() override;
  void ClearElementPictures() override;
  // The data table's type; 0 without a report or table.
  std::int32_t GetDataSourceType() override;
  // The rows tab-separated, the caption line first.
  std::string PORTAL_RenderText() override;

  // The base's answers the report changes.
  bool LanguageChangedNeedsDATARefresh() override { return true; }
  bool CanExportToExcel() override { return true; }
  bool KeepInSectionBreakOff() override { return true; }
  void LoadSgnSymTabs(std::string_view /*ChangeVARNDEF*/) override {}

 private:
  std::unique_ptr<TGClass_GraphicDrawReport> FRuntimeDrawReport;
};

// Registers the report element (the charts' start-up).
void ProvideDrawReportClass();

}  // namespace varnik
