// The simple shapes' class offers, called from the graphic classes' registration.
#include "graphics/elements/ShapeClasses.h"

#include "core/model/ClassIdTable.h"
#include "graphics/elements/ShapeElements.h"
#include "graphics/elements/ShapeLine.h"
#include "graphics/elements/ShapePolyLine.h"

namespace varnik {

void ProvideShapeClasses() {
  ProvideVarnikClass(111, TGClass_DrawRectangle::StaticVarnikClass());
  ProvideVarnikClass(112, TGClass_DrawLine::StaticVarnikClass());
  ProvideVarnikClass(115, TGClass_DrawPolyLine::StaticVarnikClass());
  ProvideVarnikClass(146, TGClass_DrawEllipse::StaticVarnikClass());
  ProvideVarnikClass(161, TGClass_DrawCircle::StaticVarnikClass());
}

}  // namespace varnik
