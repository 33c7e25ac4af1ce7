// The borehole log layout: a frame at 1:100 over the request's borehole with a header of the
// object's data, its columns under their headings, a legend of the layer column and a report
// button for the screen, made by the drawings' classes.
#include "service/host/DemoLogLayout.h"

#include <string>

#include "core/model/ClassIds.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/frames/VariableText.h"
#include "drawings/layouts/ConditionalLinks.h"
#include "drawings/layouts/LayoutLists.h"
#include "drawings/layouts/PortalLinkParams.h"
#include "drawings/layouts/PortalLinks.h"
#include "drawings/legends/LegendElement.h"
#include "drawings/legends/LegendElementParams.h"
#include "drawings/logs/DepthScale.h"
#include "drawings/logs/GroundwaterColumn.h"
#include "drawings/logs/GroundwaterColumnParams.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/SamplesColumn.h"
#include "drawings/logs/SamplesColumnParams.h"
#include "drawings/logs/DepthScaleParams.h"
#include "drawings/logs/ScaleParams.h"
#include "drawings/logs/WellColumn.h"
#include "drawings/logs/WellColumnParameters.h"
#include "drawings/quickview/QuickViewSelectorClasses.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/elements/PictureElement.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/pictures/PictureRecords.h"
#include "graphics/styles/TextBundle.h"
#include "objects/records/DemoBoreholes.h"
#include "service/host/DemoLayout.h"

namespace varnik {

namespace {

using P = TLogLayoutPlaces;
constexpr std::uint32_t kLogScale = 100;
// The location INVID of the object the link is drawn for.
constexpr std::string_view kObjectIDMacro = "$%INVID$";
constexpr std::int32_t kLinkColour = 0xE0C8A0;  // a pale blue, red in the low byte
constexpr std::int32_t kBlack = 0;
constexpr std::int32_t kHeaderFontSize = 9, kNameFontSize = 16;
// The depth scale's main steps over a page: one a metre at 1:100 (23 m a page), two metres at
// 1:200, half a metre at 1:50, so that labels keep a centimetre apart at any scale.
constexpr std::uint8_t kDepthScaleSteps = P::ColumnsH / 100;
constexpr std::uint8_t kDepthDecimals = 2;
// The ground-water column's description standard: international, whose texts are English.
constexpr std::uint8_t kInternationalStandard = 5;

template <class T>
T* Insert(TGClass_GraphicObjects& AObjects, std::int32_t AX, std::int32_t AY, std::int32_t AW, std::int32_t AH) {
  T* element = InsertDemoElement<T>(AObjects);
  element->SetElementPosition(AX, AY, AW, AH);
  return element;
}

template <class T>
T* InsertColumn(TGClass_GraphicObjects& AObjects, std::int32_t AX, std::int32_t AW) {
  return Insert<T>(AObjects, AX, P::ColumnsY, AW, P::ColumnsH);
}

void AddDepthScale(TGClass_GraphicObjects& AObjects) {
  TGClass_DepthScale& scale = *InsertColumn<TGClass_DrawDepthScale>(AObjects, P::ScaleX, P::ScaleW)->DrawParam();
  scale.Axis()->SetUseAnzahlHaupt(true);
  scale.Axis()->SetAnzahlHaupt(kDepthScaleSteps);
}

void AddLayerColumn(TGClass_GraphicObjects& AObjects) {
  auto* log = InsertColumn<TGClass_DrawLog>(AObjects, P::LogX, P::LogW);
  log->SetElementName(kLogColumnName);
  TGClass_Log& params = *log->LogParams();
  params.LogDataSource()->SetDataSource(kDemoBoreholeLayerTable);
  params.LogLayers()->SetLogWidthAuto(false);
  params.LogLayers()->SetLogWidth(P::LogBarW);
  // The soils' dictionary colours behind their signs.
  params.LogLayers()->MainLayers()->SetDrawColors(true);
  // The depths stand left of the bar, in the column's own decimals (the field keeps four); the
  // text right of it names the soil alone, in plain text (the default macro without its depth).
  TGClass_LogText& text = *params.LogText();
  text.LogTextOptions()->SetSetDecimals(true);
  text.LogTextOptions()->SetDecimals(kDepthDecimals);
  text.LogTextMacro()->SetTextType(UserDef);
  text.LogTextMacro()->SetTextMacro("$PETRO@T$");
}

void AddColumns(TGClass_GraphicObjects& AObjects) {
  AddDepthScale(AObjects);
  AddLayerColumn(AObjects);

  TGClass_Samples& samples = *InsertColumn<TGClass_DrawSamples>(AObjects, P::SamplesX, P::SamplesW)->SampleParams();
  // The kind's dictionary gives the sample's sign and its legend text.
  samples.SampleGraphic()->SetSymbolField("INVART");
  samples.SampleTextMacro()->SetTextType(dstmt_user);
  samples.SampleTextMacro()->SetTextMacro("$INVNAME$ $INVART$ $INVZBEG$-$INVZEND$");

  auto* water = InsertColumn<TGClass_DrawGWater>(AObjects, P::WaterX, P::WaterW);
  water->GWaterParams()->GWaterDataSource()->SetDataSource(kDemoBoreholeWaterTable);
  water->GWaterParams()->GraphicOptions()->SetAutoXWide(false);
  // The boreholes are described by DIN (German); the legend's ground-water texts follow the
  // column's standard, not the interface's language.
  water->GWaterParams()->GraphicOptions()->SetLanguage(kInternationalStandard);
  // A constant width: the demonstration's boreholes are 300 mm, which at 1:100 would be a line.
  TGClass_WellHorScale& wellWidth = *InsertColumn<TGClass_DrawWell>(AObjects, P::WellX, P::WellW)->HorScale();
  wellWidth.SetUseConstantWide(true);
  wellWidth.SetConstantWide(P::WellBarW);
}

TGClass_DrawVarText* AddVariableText(TGClass_GraphicObjects& AObjects, std::int32_t AX, std::int32_t AY,
                                     std::int32_t AW, std::int32_t AH, std::string_view AText, std::int32_t ASize) {
  auto* text = Insert<TGClass_DrawVarText>(AObjects, AX, AY, AW, AH);
  text->TextParams()->SetText(AText);
  SetDemoTextFont(*text->GetFont(), ASize);
  return text;
}

void AddFixedText(TGClass_GraphicObjects& AObjects, std::int32_t AX, std::int32_t AY, std::int32_t AW,
                  std::int32_t AH, std::string_view AText, bool ABold) {
  auto* text = Insert<TGClass_DrawText>(AObjects, AX, AY, AW, AH);
  text->TextParams()->SetText(AText);
  SetDemoTextFont(*text->GetFont(), kHeaderFontSize);
  text->GetFont()->SetFontBold(ABold);
}

// The header's texts are the object's macros: fields of its general data, and "%" variables of
// the graphic (page, date). The frame's scale is the layout's: the frame sets calculated variable
// 3, but no run-time variable names it, and the demonstration's object type lives in the
// database form, which keeps no variables of its own. The project is a text too: an object bound
// by its ID brings only its project's ID, which differs between two demonstration databases.
void AddHeader(TGClass_GraphicObjects& AObjects) {
  auto* frame = Insert<TGClass_DrawRectangle>(AObjects, P::HeaderX, P::HeaderY, P::HeaderW, P::HeaderH);
  SetDemoSolidLine(*frame->GetSignOutLine()->OutLine(), 1, kBlack);
  AddVariableText(AObjects, P::NameX, P::NameY, P::NameW, P::NameH, "$LONGNAME$", kNameFontSize)->GetFont()->SetFontBold(true);
  AddVariableText(AObjects, P::PageX, P::PageY, P::PageW, P::PageH, "Page $%CURRENTPAGE$ / $%MAXIMUMPAGE$",
                  kHeaderFontSize);
  const std::string lines[] = {
      "Project: Demo project North (N-01)      Coordinates: X $XCOORD@0.2$ m, Y $YCOORD@0.2$ m",
      "Ground level: $ZCOORDB$ m a.s.l.      End depth: $ZCOORDE$ m",
      "Scale 1:" + std::to_string(kLogScale) + "      Date: $%SYSDATE$",
  };
  std::int32_t y = P::LineY;
  for (const std::string& line : lines) {
    AddVariableText(AObjects, P::LineX, y, P::LineW, P::LineH, line, kHeaderFontSize);
    y += P::LineStep;
  }
}

void AddColumnHeadings(TGClass_GraphicObjects& AObjects) {
  const struct {
    std::int32_t X, W;
    std::string_view Text;
  } headings[] = {{P::ScaleX, P::ScaleW, "Depth [m]"}, {P::LogX, P::LogW, "Layers"},
                  {P::SamplesX, P::SamplesW, "Samples"}, {P::WaterX, P::WaterW, "Water"},
                  {P::WellX, P::WellW, "Well"},          {P::LegendX, P::LegendW, "Legend"}};
  for (const auto& heading : headings)
    AddFixedText(AObjects, heading.X, P::HeadingY, heading.W, P::HeadingH, heading.Text, true);
}

void AddLegend(TGClass_GraphicObjects& AObjects) {
  auto* legend = Insert<TGClass_DrawGraphicLegend>(AObjects, P::LegendX, P::LegendY, P::LegendW, P::LegendH);
  legend->LegendOptions()->SetSourceElementName(kLogColumnName);
  legend->LegendOptions()->SetAlign(0);
  // Long item texts wrap inside the page instead of widening the legend past its edge.
  legend->LegendOptions()->SetUseFixedWidth(true);
  legend->LegendOptions()->SetFixedWidth(P::LegendTextW);
  legend->LegendOptions()->SetElementSpaceX(P::LegendSpace);
  legend->LegendOptions()->SetBorderSpaceX(P::LegendSpace);
  legend->LegendItemStructure()->SetSymbolWidth(P::LegendSymbolW);
}

// A rectangle has no portal link of its own: the link is a picture element without a picture
// over it, whose area becomes the page's link map entry. All three stand on a layer that the
// printer leaves out: the PDF and the images of "/GetImage" have no button, the portal page has.
void AddReportLink(TGClass_GraphicObjects& AObjects, std::uint8_t ALayer, std::string_view AReportCollection) {
  auto* button = Insert<TGClass_DrawRectangle>(AObjects, P::LinkX, P::LinkY, P::LinkW, P::LinkH);
  SetDemoSolidFill(*button->GetSignOutLine(), kLinkColour);
  button->SetLayer(ALayer);
  auto* label = Insert<TGClass_DrawText>(AObjects, P::LinkX + 30, P::LinkY + 35, P::LinkW - 60, P::LinkH - 70);
  label->TextParams()->SetText("Report (PDF)");
  SetDemoTextFont(*label->GetFont(), kHeaderFontSize);
  label->GetFont()->SetFontBold(true);
  label->SetLayer(ALayer);

  auto* area = Insert<TGClass_DrawPicture>(AObjects, P::LinkX, P::LinkY, P::LinkW, P::LinkH);
  area->SetLayer(ALayer);
  auto* portalLink = dynamic_cast<TGClass_GLPortalLink*>(area->Picture()->GLPortalLink());
  auto& link = static_cast<TGClass_GLConditionLink&>(
      *portalLink->GLConditionLinks()->AddClassToCollection(TGClass_GLConditionLink::StaticVarnikClass()));
  link.SetConditionLinkType(tcl_withoutcondition);
  link.GetGLLink()->SetLinkType(glinkt_GetPortalReport);
  auto* report = static_cast<TGClass_GLGetPortalReport*>(link.GetGLLink()->LinkParameters(glinkt_GetPortalReport));
  report->SetLayoutListName(AReportCollection);
  report->SetReportName(kDemoLogReportName);
  // The frame's object as the report's first object, in the stored form of an object ID.
  auto* objectID = static_cast<TGClass_GLObjectID*>(
      report->ObjectIDs()->AddClassToCollection(TGClass_GLObjectID::StaticVarnikClass()));
  objectID->SetObjectID(kObjectIDMacro);
}

}  // namespace

std::unique_ptr<TGClass_Graphic> MakeLogLayout(std::string_view AReportCollection) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->SetIsLayout(true);
  graphic->SetDescription("Borehole log");
  TGClass_GraphicObjects* objects = graphic->GraphicObjects();
  auto* frame = Insert<TGClass_SObjectFrame>(*objects, P::FrameX, P::FrameY, P::FrameW, P::FrameH);
  TGClass_ScaleParams& scale = *frame->FrameParams()->ScaleParams();
  scale.SetScale(kLogScale);
  scale.SetAutoScale(false);
  // Pages cut at the page's depth, not after the last whole layer that fits.
  scale.SetAutoBreak(true);
  TGClass_GraphicObjects& children = *frame->GroupObjects();
  AddHeader(children);
  AddColumnHeadings(children);
  AddColumns(children);
  AddLegend(children);
  TGClass_Layer* screenOnly = graphic->GraphicLayers()->Layers()->AddNewLayer("Screen only");
  screenOnly->SetNoPrinter(true);
  graphic->GraphicLayers()->Layers()->CreateVisTab();
  AddReportLink(children, screenOnly->Number(), AReportCollection);

  if (auto* extensions = dynamic_cast<TGClass_GraphicExtConfig*>(graphic->GraphicExtConfig()))
    extensions->SetEnablePortalFunctions(true);
  if (TGClass_GLGraphicWebConfig* web = GraphicWebConfigOf(graphic.get())) web->SetResolution(kLogLayoutWebResolution);
  OfferDemoQuickSetting(*graphic, kQVC_ScaleParamsVerScaleClassID);
  return graphic;
}

std::unique_ptr<TGClass_LayoutReferenceList> MakeLogReports(std::string_view ALogFileName,
                                                            std::string_view AOverviewFileName) {
  auto collection = TG_Varnik::CreateRoot<TGClass_LayoutReferenceList>();
  collection->GetLayoutReferences()->AddLayoutReference(ALogFileName, kLogReferenceID);
  collection->GetLayoutReferences()->AddLayoutReference(AOverviewFileName, kOverviewReferenceID);
  collection->GetLayoutReports()->AddReport(kDemoLogReportName, {kOverviewReferenceID, kLogReferenceID});
  return collection;
}

bool CreateDemoLogLayout(TGClass_VarnikService& AService) {
  const bool log = AddDemoSiteLayout(AService, kDemoLogLayoutName, kDemoLogLayoutFileName,
                                     [] { return MakeLogLayout(kDemoReportCollectionName); });
  const auto writeReports = [](const std::string& AFile) {
    MakeLogReports(kDemoLogLayoutFileName, DemoLayoutFileName(kDemoObjectsLayoutName))->SaveVarnikClassToFile(AFile);
  };
  const bool reports = AddDemoSiteFile(AService, kDemoReportCollectionName, kDemoReportCollectionFileName, writeReports);
  return log || reports;
}

}  // namespace varnik
