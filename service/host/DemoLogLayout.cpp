// The borehole log layout: a frame at 1:100 over the request's borehole with its columns, the
// object's name, a legend of the layer column and a report link, made by the drawings' classes.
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
#include "drawings/logs/ScaleParams.h"
#include "drawings/logs/WellColumn.h"
#include "drawings/logs/WellColumnParameters.h"
#include "drawings/quickview/QuickViewSelectorClasses.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/elements/PictureElement.h"
#include "graphics/elements/ShapeElements.h"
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

void AddColumns(TGClass_GraphicObjects& AObjects) {
  InsertColumn<TGClass_DrawDepthScale>(AObjects, P::ScaleX, P::ScaleW);

  auto* log = InsertColumn<TGClass_DrawLog>(AObjects, P::LogX, P::LogW);
  log->SetElementName(kLogColumnName);
  TGClass_Log& params = *log->LogParams();
  params.LogDataSource()->SetDataSource(kDemoBoreholeLayerTable);
  params.LogLayers()->SetLogWidthAuto(false);
  params.LogLayers()->SetLogWidth(P::LogBarW);
  // The soils' dictionary colours behind their signs.
  params.LogLayers()->MainLayers()->SetDrawColors(true);

  InsertColumn<TGClass_DrawSamples>(AObjects, P::SamplesX, P::SamplesW);
  auto* water = InsertColumn<TGClass_DrawGWater>(AObjects, P::WaterX, P::WaterW);
  water->GWaterParams()->GWaterDataSource()->SetDataSource(kDemoBoreholeWaterTable);
  water->GWaterParams()->GraphicOptions()->SetAutoXWide(false);
  // A constant width: the demonstration's boreholes are 300 mm, which at 1:100 would be a line.
  TGClass_WellHorScale& wellWidth = *InsertColumn<TGClass_DrawWell>(AObjects, P::WellX, P::WellW)->HorScale();
  wellWidth.SetUseConstantWide(true);
  wellWidth.SetConstantWide(P::WellBarW);
}

void AddObjectName(TGClass_GraphicObjects& AObjects) {
  auto* name = Insert<TGClass_DrawVarText>(AObjects, P::NameX, P::NameY, P::NameW, P::NameH);
  name->TextParams()->SetText("$LONGNAME$");
  SetDemoTextFont(*name->GetFont(), 16);
}

void AddLegend(TGClass_GraphicObjects& AObjects) {
  auto* legend = Insert<TGClass_DrawGraphicLegend>(AObjects, P::LegendX, P::LegendY, P::LegendW, P::LegendH);
  legend->LegendOptions()->SetSourceElementName(kLogColumnName);
  legend->LegendOptions()->SetAlign(0);
  // Long item texts wrap inside the page instead of widening the legend past its edge.
  legend->LegendOptions()->SetUseFixedWidth(true);
  legend->LegendOptions()->SetFixedWidth(P::LegendW);
}

// A rectangle has no portal link of its own: the link is a picture element without a picture
// over it, whose area becomes the page's link map entry.
void AddReportLink(TGClass_GraphicObjects& AObjects, std::string_view AReportCollection) {
  auto* button = Insert<TGClass_DrawRectangle>(AObjects, P::LinkX, P::LinkY, P::LinkW, P::LinkH);
  SetDemoSolidFill(*button->GetSignOutLine(), kLinkColour);

  auto* area = Insert<TGClass_DrawPicture>(AObjects, P::LinkX, P::LinkY, P::LinkW, P::LinkH);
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
  AddObjectName(children);
  AddColumns(children);
  AddLegend(children);
  AddReportLink(children, AReportCollection);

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
