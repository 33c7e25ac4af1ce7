// The demonstration report, made by the reports' own classes.
#include "service/host/DemoReportLayout.h"

#include <span>
#include <string>

#include "charts/reports/DrawReport.h"
#include "charts/reports/ReportClasses.h"
#include "charts/reports/ReportKinds.h"
#include "drawings/frames/MultiObjectFrame.h"
#include "drawings/layouts/LayoutLists.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/styles/LineStyles.h"
#include "objects/records/DemoObjects.h"
#include "service/host/DemoLayout.h"

namespace varnik {

namespace {

constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;
// Ties the report to its layout: the collection registers the layout file under this number and
// the report lists the same number.
constexpr std::uint16_t kReportReferenceID = 1;

struct TDemoReportColumn {
  const char* Title;
  const char* Macro;
};
constexpr TDemoReportColumn kColumns[] = {
    {"Sample", "$INVNAME$"}, {"Top", "$INVZBEG$"}, {"Bottom", "$INVZEND$"}, {"Soil", "$SOIL$"}};
// The macros name no field themselves; the titles say "top" because MakeDemoStatisticLayout adds
// INVZBEG as the parameter. Change the field and the titles together.
constexpr TDemoReportColumn kStatisticColumns[] = {{"Samples", "$%MESPARAMCOUNT$"},
                                                   {"Mean top", "$%MESPARAMMID$"},
                                                   {"Least top", "$%MESPARAMMIN$"},
                                                   {"Greatest top", "$%MESPARAMMAX$"}};

// A multi-object frame over the page holding one report element for the report of kind R over
// the samples, with its columns, margins and lines.
template <class R>
R& InsertDemoReport(TGClass_Graphic& AGraphic, std::string_view AName, std::span<const TDemoReportColumn> AColumns) {
  auto* frame = InsertDemoElement<TGClass_MObjectFrame>(*AGraphic.GraphicObjects());
  frame->SetElementPosition(0, 0, kPageWidth, kPageHeight);
  auto* element = InsertDemoElement<TGClass_DrawReport>(*frame->GroupObjects());
  // Margins of 15 mm at the sides and 20 mm above and below: 2100 - 300 = 1800 wide and 2970 - 400
  // = 2570 high.
  element->SetElementPosition(150, 200, kPageWidth - 300, kPageHeight - 400);
  element->SetElementName(AName);
  R* report = AppendChildOf<R>(*element->GetReportParams(), 1);
  report->NeedReportDataSource().SetTableDescriptor(kDemoSampleTable);
  // Columns are appended in array order, which is therefore their order in the report. Each text
  // is a macro, and the title is set separately in the column's parameters.
  for (const TDemoReportColumn& column : AColumns) {
    TGClass_ReportCol* col = report->NeedReportCols().AddColumn();
    col->SetText(column.Macro);
    col->ColParams()->SetColumnTitle(column.Title);
  }
  TGClass_ReportLayout& layout = report->NeedReportLayout();
  layout.SetTopMargin(20);
  layout.SetLeftMargin(20);
  layout.SetRightMargin(20);
  // The boundary, the horizontal and the vertical lines each have their own record, so the style
  // is set on all three.
  for (std::int32_t ident : {TGClass_ReportLayout::BoundariesIdent, TGClass_ReportLayout::HorLinesIdent,
                             TGClass_ReportLayout::VerLinesIdent})
    layout.NeedLine(ident)->SetStyle(1);
  // The report stays part of AGraphic's element tree; the reference is for further settings while
  // that graphic lives.
  return *report;
}

}  // namespace

std::unique_ptr<TGClass_Graphic> MakeDemoReportLayout() {
  std::unique_ptr<TGClass_Graphic> graphic = NewDemoLayout("Varnik demonstration sample report");
  InsertDemoReport<TGClass_Report>(*graphic, "SampleReport", kColumns);
  return graphic;
}

std::unique_ptr<TGClass_Graphic> MakeDemoStatisticLayout() {
  std::unique_ptr<TGClass_Graphic> graphic = NewDemoLayout("Varnik demonstration sample statistic");
  // The reference is kept here, unlike in MakeDemoReportLayout, because the statistic still needs
  // its parameter.
  auto& statistic = InsertDemoReport<TGClass_ReportStat>(*graphic, "SampleStatistic", kStatisticColumns);
  std::string parameter(kDemoSampleTable);
  // Table and field are joined by a colon, giving the sample table's name followed by ":INVZBEG",
  // the top depth that the four statistic columns evaluate.
  parameter.append(":INVZBEG");
  statistic.NeedParams().AddParam(parameter);
  return graphic;
}

std::unique_ptr<TGClass_LayoutReferenceList> MakeDemoSampleReports(std::string_view ALayoutFileName) {
  auto collection = TG_Varnik::CreateRoot<TGClass_LayoutReferenceList>();
  // The file name is stored as passed in; CreateDemoReportLayout gives the bare name, without a
  // folder.
  collection->GetLayoutReferences()->AddLayoutReference(ALayoutFileName, kReportReferenceID);
  collection->GetLayoutReports()->AddReport(kDemoSampleReportName, {kReportReferenceID});
  return collection;
}

bool CreateDemoReportLayout(TGClass_VarnikService& AService) {
  // One string serves both the layout's file and the collection's reference to it, so the two
  // cannot drift apart.
  const std::string layoutFile(kDemoReportLayoutFileName);
  const bool layout = AddDemoSiteLayout(AService, kDemoReportLayoutName, layoutFile, &MakeDemoReportLayout);
  // Builds the collection only when called, with the target path as its argument. It captures
  // layoutFile by reference and so must not outlive this function.
  const auto writeReports = [&layoutFile](const std::string& AFile) {
    MakeDemoSampleReports(layoutFile)->SaveVarnikClassToFile(AFile);
  };
  const bool reports = AddDemoSiteFile(AService, kDemoSampleReportsName, kDemoSampleReportsFileName, writeReports);
  const bool statistic = AddDemoSiteLayout(AService, kDemoStatisticLayoutName, std::string(kDemoStatisticLayoutFileName),
                                           &MakeDemoStatisticLayout);
  // The three results are computed beforehand: with the calls written inside this expression, a
  // layout just made would short-circuit it and the collection and the statistic would be skipped.
  return layout || reports || statistic;
}

}  // namespace varnik
