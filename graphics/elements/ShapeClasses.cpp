// The simple shapes' class offers, called from the graphic classes' registration.
#include "graphics/elements/ShapeClasses.h"

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/elements/ShapeLine.h"
#include "graphics/elements/ShapePolyLine.h"

namespace varnik {

// Offers the five simple shape classes under their class IDs, then names the numbered child items
// of each so that items can be found by number and class name. The closed shapes own the same two
// items and share one loop; the line and the polyline have more and get tables of their own.
void ProvideShapeClasses() {
  ProvideVarnikClass(kDrawRectangleClassID, TGClass_DrawRectangle::StaticVarnikClass());
  ProvideVarnikClass(kDrawLineClassID, TGClass_DrawLine::StaticVarnikClass(), {.ImageIndex = 12, .HelpClassID = 1940});
  ProvideVarnikClass(kDrawPolyLineClassID, TGClass_DrawPolyLine::StaticVarnikClass(), {.ImageIndex = 13});
  ProvideVarnikClass(kDrawEllipseClassID, TGClass_DrawEllipse::StaticVarnikClass());
  ProvideVarnikClass(kDrawCircleClassID, TGClass_DrawCircle::StaticVarnikClass());
  // Item 2 has to agree with SignOutLineIdent, under which TClosedShapeElement creates and looks
  // up its sign outline.
  for (const TVarnikClass* cls : {&TGClass_DrawRectangle::StaticVarnikClass(), &TGClass_DrawEllipse::StaticVarnikClass(),
                                  &TGClass_DrawCircle::StaticVarnikClass()}) {
    RegisterVarnikAttributes(*cls, {{1, "Basic", "TGClass_GraphicBasic"}, {2, "SignOutLine", "TGClass_SignOutLine"}});
  }
  RegisterVarnikAttributes(TGClass_DrawLine::StaticVarnikClass(),
                           {{1, "Basic", "TGClass_GraphicBasic"},
                            {2, "LineOutLine", "TGClass_OutLine"},
                            {3, "Attributes", "TGClass_GraphicElementAttributes"}});
  // The attribute record is item 4 here but item 3 on the line, so an item number has a meaning
  // only together with its class.
  RegisterVarnikAttributes(TGClass_DrawPolyLine::StaticVarnikClass(),
                           {{1, "Basic", "TGClass_GraphicBasic"},
                            {2, "SignOutLine", "TGClass_SignOutLine"},
                            {3, "PolyPoints", "TGClass_PolyPoints"},
                            {4, "Attributes", "TGClass_GraphicElementAttributes"},
                            {5, "PolyCurve", "TGClass_PolyCurve"}});
}

}  // namespace varnik
