// The graphic-export model: class declarations, point-list operations and the appending of new
// export elements to a group.
#include "graphics/styles/ExportModel.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/util/MathFunctions.h"

namespace varnik {

// ---- Points ----

VARNIK_CLASS_DEFINE(TGClass_GrfExpPoint, TG_Varnik, "TGClass_GrfExpPoint")

void TGClass_GrfExpPoint::InitProperties() { InitProperty<TG_PropertyInt32>(ValueIdent); }

VARNIK_CLASS_DEFINE(TGClass_GrfExpPoints, TG_Varnik, "TGClass_GrfExpPoints")

void TGClass_GrfExpPoints::InitProperties() { LoadClassCollection(TGClass_GrfExpPoint::StaticVarnikClass()); }

// The collection is a flat list of numbers in which X and Y alternate, so one point takes two
// calls, X first.
void TGClass_GrfExpPoints::AddPoint(std::int32_t AValue) {
  static_cast<TGClass_GrfExpPoint*>(AddClassToCollection(TGClass_GrfExpPoint::StaticVarnikClass()))->SetValue(AValue);
}

std::int32_t TGClass_GrfExpPoints::GetPointValue(std::int32_t AIndex) const {
  // An index outside the list gives 0, which a caller cannot tell from a stored 0.
  if (AIndex < 0 || AIndex >= Count()) return 0;
  const auto* point = MemberAs<TGClass_GrfExpPoint>(*this, AIndex);
  return point != nullptr ? point->Value() : 0;
}

// Writes the four corners in order round the edge, eight values in all; the first corner is not
// repeated at the end.
void TGClass_GrfExpPoints::AddRectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
  for (std::int32_t value : {X1, Y1, X2, Y1, X2, Y2, X1, Y2}) AddPoint(value);
}

// X1, Y1 is the tip, while X2 and Y2 are sizes and not a second point: half the base width and the
// height. Each direction adds the two base corners, so the list grows by six values.
void TGClass_GrfExpPoints::AddDreieck(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                                      std::int32_t Orient) {
  AddPoint(X1);
  AddPoint(Y1);
  // The device's four directions: the export knew only down and right, so up and left
  // triangles would have reached the file pointing right.
  switch (Orient) {
    // Tip (100, 200) with X2 = 10 and Y2 = 30 gets the base corners (110, 170) and (90, 170).
    case 1:
      for (std::int32_t value : {X1 + X2, Y1 - Y2, X1 - X2, Y1 - Y2}) AddPoint(value);
      break;
    // Here the height runs along X, so the two sizes swap axes: the same tip gets (70, 190) and
    // (70, 210).
    case 2:
      for (std::int32_t value : {X1 - Y2, Y1 - X2, X1 - Y2, Y1 + X2}) AddPoint(value);
      break;
    case 3:
      for (std::int32_t value : {X1 + X2, Y1 + Y2, X1 - X2, Y1 + Y2}) AddPoint(value);
      break;
    // Takes every other value too, so an unknown direction still yields a full triangle: the same
    // tip gets (130, 190) and (130, 210).
    default:
      for (std::int32_t value : {X1 + Y2, Y1 - X2, X1 + Y2, Y1 + X2}) AddPoint(value);
      break;
  }
}

// The same sizes as in AddDreieck, but only one side of the axis: tip (100, 200) with 10 and 30
// gives (110, 170) and (100, 170), with the right angle at the last point.
void TGClass_GrfExpPoints::AddHalfDreieck(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
  for (std::int32_t value : {X1, Y1, X1 + X2, Y1 - Y2, X1, Y1 - Y2}) AddPoint(value);
}

// ---- Base info ----

VARNIK_CLASS_DEFINE(TGClass_GrfExpBaseInfo, TG_Varnik, "TGClass_GrfExpBaseInfo")

void TGClass_GrfExpBaseInfo::InitProperties() {
  // SetBaseInfo adds its values straight through Points() and counts on this child being set up
  // here.
  InitVarnikClass<TGClass_GrfExpPoints>(PointsIdent);
  InitProperty<TG_PropertyByte>(LayerIdent);
  InitProperty<TG_PropertyString>(NameIdent);
}

TGClass_GrfExpPoints* TGClass_GrfExpBaseInfo::Points() const {
  return ChildAs<TGClass_GrfExpPoints>(*this, PointsIdent);
}

std::int32_t TGClass_GrfExpBaseInfo::XYPointsCount() const {
  const TGClass_GrfExpPoints* points = Points();
  // Halves the flat value count, so a last X without its Y is not counted: five values are two
  // points.
  return points != nullptr ? points->ValueCount() / 2 : 0;
}

// ---- Elements ----

VARNIK_CLASS_DEFINE(TGClass_GrfExpElement, TG_Varnik, "TGClass_GrfExpElement")

TGClass_GrfExpBaseInfo* TGClass_GrfExpElement::GrfExpBaseInfo() const {
  return ChildAs<TGClass_GrfExpBaseInfo>(*this, GrfExpBaseInfoIdent);
}

// Goes from the element through its base info to the point list. A missing link on the way gives
// 0, just as an index outside the list does.
std::int32_t TGClass_GrfExpElement::PointValue(std::int32_t AIndex) const {
  const TGClass_GrfExpBaseInfo* baseInfo = GrfExpBaseInfo();
  const TGClass_GrfExpPoints* points = baseInfo != nullptr ? baseInfo->Points() : nullptr;
  return points != nullptr ? points->GetPointValue(AIndex) : 0;
}

std::int32_t TGClass_GrfExpElement::MiddlePointValue(std::int32_t I, std::int32_t J) const {
  // Held in 64 bits because the difference can exceed 32: for -2000000000 and 2000000000 it is
  // 4000000000, half of it 2000000000 and the result 0.
  const std::int64_t first = PointValue(I);
  const std::int64_t half = static_cast<std::int64_t>(RoundHalfEven(static_cast<double>(PointValue(J) - first) / 2.0));
  // The result lies between the two values, so it fits 32 bits again.
  return static_cast<std::int32_t>(first + half);
}

VARNIK_CLASS_DEFINE(TGClass_GrfExpOutLine, TGClass_GrfExpElement, "TGClass_GrfExpOutLine")

void TGClass_GrfExpOutLine::InitProperties() {
  InitVarnikClass<TGClass_GrfExpBaseInfo>(GrfExpBaseInfoIdent);
  // The default is set only when InitProperty returns true; otherwise the type the item holds is
  // left alone.
  if (InitProperty<TG_PropertyByte>(OutLineTypeIdent)) SetOutLineType(exolt_linepoly);
  // The class is looked up by its ID, so it has to be registered before an outline is set up, and
  // Line() can only hand it out as a TG_Varnik.
  InitVarnikClass(RegisteredClassOf(kLineClassID), LineIdent);
}

// Closed is not one of the stored items, so copying the items does not carry it over. A source of
// another class leaves it unchanged.
void TGClass_GrfExpOutLine::AssignRuntime(const TG_Varnik& source) {
  if (const auto* outLine = dynamic_cast<const TGClass_GrfExpOutLine*>(&source)) Closed = outLine->Closed;
}

// For the line type the point count decides: two points give a LINE, three or more an LWPOLYLINE.
// Without base info it is a LINE as well.
std::string TGClass_GrfExpOutLine::DXF_PropName() const {
  switch (OutLineType()) {
    case exolt_ellipse:
      return "ELLIPSE";
    case exolt_circle:
      return "CIRCLE";
    case exolt_arc:
      return "ARC";
    case exolt_linepoly:
      break;
  }
  const TGClass_GrfExpBaseInfo* baseInfo = GrfExpBaseInfo();
  return baseInfo != nullptr && baseInfo->XYPointsCount() >= 3 ? "LWPOLYLINE" : "LINE";
}

// Has to use the same three-point limit as DXF_PropName, or an entity would be written with the
// subclass name of another kind.
std::string TGClass_GrfExpOutLine::DXF_EntityName() const {
  switch (OutLineType()) {
    case exolt_ellipse:
      return "AcDbEllipse";
    case exolt_circle:
    // In DXF an ARC also begins with the circle's subclass data, which is why the two share a name
    // here.
    case exolt_arc:
      return "AcDbCircle";
    case exolt_linepoly:
      break;
  }
  const TGClass_GrfExpBaseInfo* baseInfo = GrfExpBaseInfo();
  return baseInfo != nullptr && baseInfo->XYPointsCount() >= 3 ? "AcDbPolyline" : "AcDbLine";
}

TG_Varnik* TGClass_GrfExpOutLine::Line() const { return ChildOf(*this, LineIdent); }

VARNIK_CLASS_DEFINE(TGClass_GrfExpHatch, TGClass_GrfExpElement, "TGClass_GrfExpHatch")

void TGClass_GrfExpHatch::InitProperties() {
  InitVarnikClass<TGClass_GrfExpBaseInfo>(GrfExpBaseInfoIdent);
  InitVarnikClass(RegisteredClassOf(kGraphicSignClassID), GraphicSignIdent);
}

TG_Varnik* TGClass_GrfExpHatch::GraphicSign() const { return ChildOf(*this, GraphicSignIdent); }

VARNIK_CLASS_DEFINE(TGClass_GrfExpText, TGClass_GrfExpElement, "TGClass_GrfExpText")

void TGClass_GrfExpText::InitProperties() {
  InitVarnikClass<TGClass_GrfExpBaseInfo>(GrfExpBaseInfoIdent);
  InitVarnikClass(RegisteredClassOf(kFontClassID), FontIdent);
  InitProperty<TG_PropertyString>(TextIdent);
}

TG_Varnik* TGClass_GrfExpText::Font() const { return ChildOf(*this, FontIdent); }

// ---- Groups ----

VARNIK_CLASS_DEFINE(TGClass_GrfExpGroup, TG_Varnik, "TGClass_GrfExpGroup")

void TGClass_GrfExpGroup::InitProperties() {
  InitVarnikClass<TGClass_GrfExpBaseInfo>(GrfExpBaseInfoIdent);
  // The list can hold further groups through AddGroup, so the model is a tree, and code that walks
  // all elements has to descend here.
  InitVarnikClass<TGClass_GrfExpElements>(ElementsIdent);
}

void TGClass_GrfExpGroup::AssignRuntime(const TG_Varnik& source) {
  // Like Closed of an outline, the block name lives outside the stored items and has to be copied
  // by hand.
  if (const auto* group = dynamic_cast<const TGClass_GrfExpGroup*>(&source)) DXFBlockName = group->DXFBlockName;
}

TGClass_GrfExpBaseInfo* TGClass_GrfExpGroup::GrfExpBaseInfo() const {
  return ChildAs<TGClass_GrfExpBaseInfo>(*this, GrfExpBaseInfoIdent);
}

TGClass_GrfExpElements* TGClass_GrfExpGroup::Elements() const {
  return ChildAs<TGClass_GrfExpElements>(*this, ElementsIdent);
}

void TGClass_GrfExpGroup::SetBaseInfo(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                                      std::uint8_t ALayer, std::string_view AName) {
  TGClass_GrfExpBaseInfo* baseInfo = GrfExpBaseInfo();
  if (baseInfo == nullptr) return;
  // The two corners are appended as X1, Y1, X2, Y2 and replace nothing, so a second call puts its
  // values behind the first ones.
  for (std::int32_t value : {X1, Y1, X2, Y2}) baseInfo->Points()->AddPoint(value);
  baseInfo->SetLayer(ALayer);
  baseInfo->SetName(AName);
}

// The members are of mixed classes, and a group shares only TG_Varnik with the drawing elements.
// The collection is therefore declared with that class, and a reader must test what each member
// is.
VARNIK_CLASS_DEFINE(TGClass_GrfExpElements, TG_Varnik, "TGClass_GrfExpElements")

void TGClass_GrfExpElements::InitProperties() { LoadClassCollection(TG_Varnik::StaticVarnikClass()); }

namespace {

// T's InitProperties has to set up the base info, because the layer is written through it right
// after creation. A new element class used here must do the same.
template <class T>
T* AddElement(TGClass_GrfExpElements& elements, std::uint8_t layer) {
  auto* element = static_cast<T*>(elements.AddClassToCollection(T::StaticVarnikClass()));
  element->GrfExpBaseInfo()->SetLayer(layer);
  return element;
}

}  // namespace

TGClass_GrfExpOutLine* TGClass_GrfExpElements::AddOutLine(std::uint8_t ALayer, TGrfExpOutLineType AType) {
  auto* outLine = AddElement<TGClass_GrfExpOutLine>(*this, ALayer);
  // Replaces the exolt_linepoly that InitProperties gives a new outline.
  outLine->SetOutLineType(AType);
  return outLine;
}

TGClass_GrfExpHatch* TGClass_GrfExpElements::AddHatch(std::uint8_t ALayer) {
  return AddElement<TGClass_GrfExpHatch>(*this, ALayer);
}

TGClass_GrfExpText* TGClass_GrfExpElements::AddText(std::uint8_t ALayer) {
  return AddElement<TGClass_GrfExpText>(*this, ALayer);
}

// Does not go through AddElement, so no layer is set yet; the caller supplies it with the corners
// and the name through SetBaseInfo.
TGClass_GrfExpGroup* TGClass_GrfExpElements::AddGroup() {
  return static_cast<TGClass_GrfExpGroup*>(AddClassToCollection(TGClass_GrfExpGroup::StaticVarnikClass()));
}

// Gives null for a null owner, for one without such a child and for a child of another type, so
// callers have to test the result.
TGClass_GrfExpElements* FindGrfExpElements(const TG_Varnik* AGRFIOClass) {
  if (AGRFIOClass == nullptr) return nullptr;
  return dynamic_cast<TGClass_GrfExpElements*>(AGRFIOClass->FindChildClass(kGrfExpElementsClassID));
}

namespace {

// The item types repeat those of the InitProperties methods and must change together with them;
// OutLineType, for example, is a byte in both.
void RegisterExportModelAttributes() {
  RegisterVarnikAttributes(TGClass_GrfExpPoint::StaticVarnikClass(), {{1, "Value", "TG_PropertyInt32"}});
  // Item 0 describes the members of the collection, not a numbered item.
  RegisterVarnikAttributes(TGClass_GrfExpPoints::StaticVarnikClass(), {{0, "GrfExpPoint", "TGClass_GrfExpPoint"}});
  RegisterVarnikAttributes(TGClass_GrfExpBaseInfo::StaticVarnikClass(),
                           {{1, "Points", "TGClass_GrfExpPoints"},
                            {2, "Layer", "TG_PropertyByte"},
                            {3, "Name", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_GrfExpOutLine::StaticVarnikClass(),
                           {{1, "GrfExpBaseInfo", "TGClass_GrfExpBaseInfo"},
                            {2, "OutLineType", "TG_PropertyByte"},
                            {3, "Line", "TGClass_Line"}});
  RegisterVarnikAttributes(TGClass_GrfExpHatch::StaticVarnikClass(),
                           {{1, "GrfExpBaseInfo", "TGClass_GrfExpBaseInfo"},
                            {2, "GraphicSign", "TGClass_GraphicSign"}});
  RegisterVarnikAttributes(TGClass_GrfExpText::StaticVarnikClass(),
                           {{1, "GrfExpBaseInfo", "TGClass_GrfExpBaseInfo"},
                            {2, "Font", "TGClass_Font"},
                            {3, "Text", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_GrfExpGroup::StaticVarnikClass(),
                           {{1, "GrfExpBaseInfo", "TGClass_GrfExpBaseInfo"},
                            {2, "Elements", "TGClass_GrfExpElements"}});
}

}  // namespace

// Covers the export classes only. The line, sign and font classes that the elements look up by ID
// must be registered too before an outline, hatch or text is created.
void ProvideExportModelClasses() {
  ProvideVarnikClass(kGrfExpPointClassID, TGClass_GrfExpPoint::StaticVarnikClass());
  ProvideVarnikClass(kGrfExpPointsClassID, TGClass_GrfExpPoints::StaticVarnikClass());
  ProvideVarnikClass(kGrfExpBaseInfoClassID, TGClass_GrfExpBaseInfo::StaticVarnikClass());
  ProvideVarnikClass(kGrfExpOutLineClassID, TGClass_GrfExpOutLine::StaticVarnikClass());
  // FindGrfExpElements searches by this same ID, so the two have to stay in step.
  ProvideVarnikClass(kGrfExpElementsClassID, TGClass_GrfExpElements::StaticVarnikClass());
  ProvideVarnikClass(kGrfExpGroupClassID, TGClass_GrfExpGroup::StaticVarnikClass());
  ProvideVarnikClass(kGrfExpElementClassID, TGClass_GrfExpElement::StaticVarnikClass());
  ProvideVarnikClass(kGrfExpHatchClassID, TGClass_GrfExpHatch::StaticVarnikClass());
  ProvideVarnikClass(kGrfExpTextClassID, TGClass_GrfExpText::StaticVarnikClass());
  RegisterExportModelAttributes();
}

}  // namespace varnik
