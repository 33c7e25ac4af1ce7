// A portal-enabled A4 layout with one picture element (no picture file) whose portal link
// answers, without a condition, the report "Logs" of the collection "ReportsTest"; the element
// top-level or inside a single-object frame.
#pragma once

#include <memory>

#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/layouts/ConditionalLinks.h"
#include "drawings/layouts/PortalLinkParams.h"
#include "drawings/layouts/PortalLinks.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/elements/PictureElement.h"
#include "graphics/pictures/PictureRecords.h"

namespace varnik {

// Builds the layout from the outside in: the graphic, optionally a frame, the picture, then the
// link and its report parameters. The caller owns the returned graphic; the pointer handed out
// through AElement is only a view into it and must not be used after the graphic is gone.
inline std::unique_ptr<TGClass_Graphic> ReportLinkLayout(bool AInFrame, TGClass_DrawPicture** AElement = nullptr) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->SetIsLayout(true);
  dynamic_cast<TGClass_GraphicExtConfig*>(graphic->GraphicExtConfig())->SetEnablePortalFunctions(true);
  TGClass_GraphicObjects* objects = graphic->GraphicObjects();
  if (AInFrame) {
    auto* frame = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_SObjectFrame>(objects));
    frame->SetLayer(1);
    frame->SetElementRectangle({100, 100, 1000, 1000});
    // From here on the target list is the frame's own, so the same code below places the picture
    // either top-level or inside the frame.
    objects = frame->GroupObjects();
  }
  auto* element = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawPicture>(objects));
  element->SetLayer(1);
  element->SetElementRectangle({200, 200, 800, 800});
  auto* portalLink = dynamic_cast<TGClass_GLPortalLink*>(element->Picture()->GLPortalLink());
  // The cast holds because the collection is asked for exactly this class.
  auto& link = static_cast<TGClass_GLConditionLink&>(
      *portalLink->GLConditionLinks()->AddClassToCollection(TGClass_GLConditionLink::StaticVarnikClass()));
  link.SetConditionLinkType(tcl_withoutcondition);
  // The type set here and the one passed to LinkParameters must agree, and both must match the
  // class in the cast below.
  link.GetGLLink()->SetLinkType(glinkt_GetPortalReport);
  auto* report = static_cast<TGClass_GLGetPortalReport*>(link.GetGLLink()->LinkParameters(glinkt_GetPortalReport));
  report->SetLayoutListName("ReportsTest");
  report->SetReportName("Logs");
  if (AElement != nullptr) *AElement = element;
  return graphic;
}

}  // namespace varnik
