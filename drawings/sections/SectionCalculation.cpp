// The section's calculation: the elevations of its objects and of the whole section, the paper
// place of every object frame and of its scene elements, and the page projection tied to the
// leftmost frame. Paper values are tenths of a millimetre, Y grows downwards.
#include <algorithm>
#include <cmath>
#include <limits>

#include "catalogues/units/GraphicUnitSettings.h"
#include "core/text/NumberText.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/util/FloatCompare.h"
#include "core/util/MathFunctions.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/frames/VariableText.h"
#include "drawings/logs/DepthScale.h"
#include "drawings/logs/DepthScaleParams.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/ScaleParams.h"
#include "drawings/sections/SectionReportPlacement.h"
#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/sections/SectionObjects.h"
#include "drawings/sections/SectionScenes.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/FontStyle.h"
#include "model/tables/FieldDef.h"
#include "model/tables/TableCatalogues.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// Takes objects on the section line from elevation and distance to paper rectangles.
// CalculateSection runs the chain: distances, object elevations, the elevation range, one
// PlaceObjectFrame per object on the line, then the section-wide scenes and the page fit. The
// steps share state: FMaxElevation, MinElevation, BegT and MaxYWide are set first and read while
// frames are placed, and the extents of placed elements collect in SchnittLCMM, SchnittHCMM and
// the FMin and FMax fields. SectionProjectionOK stands apart from that chain and reads an existing
// frame. An elevation of 9999 counts as missing.
constexpr double kNoElevation = 9999;

bool IsOneOfTypes(std::uint16_t AIdent, std::initializer_list<TGL_OType> ATypes) {
  return std::find(ATypes.begin(), ATypes.end(), static_cast<TGL_OType>(AIdent)) != ATypes.end();
}

// Null when the frame has no parameters or these carry no scale, so callers test the result before
// they set a scale.
TGClass_ScaleParams* FrameScaleParams(const TGClass_SObjectFrame& AFrame) {
  const TGClass_SObjectFrameParams* params = AFrame.FrameParams();
  return params != nullptr ? params->ScaleParams() : nullptr;
}

// The element of the scene in the frame, by its type and its name (the scene ID).
TGClass_GraphicElementar* SceneElementOf(const TGClass_SObjectFrame& AFrame, const TGClass_SectionScene& AScene) {
  const TGClass_GraphicObjects* elements = AFrame.GroupObjects();
  if (elements == nullptr) return nullptr;
  return dynamic_cast<TGClass_GraphicElementar*>(
      elements->FindByName(AScene.SceneObjectType(), AScene.SceneElementNameIdent()));
}

// How far left of the object's X the log element has to start. A draw type other than 0 needs no
// shift; otherwise BasePX 100 and TRCBSWide 200 give 100 + 100 = 200.
std::int32_t LogBaseOffset(TGClass_DrawLog& ALog) {
  const TGClass_Log* params = ALog.LogParams();
  const TGClass_LogGraphic* graphic = params != nullptr ? params->LogGraphic() : nullptr;
  if (graphic != nullptr && graphic->DrawType() != 0) return 0;
  return ALog.BasePX() + ALog.TRCBSWide / 2;
}

// The rectangle of the first pass, by element class.
void PlaceSceneElement(TGClass_GraphicElementar& AElement, const TGClass_SectionScene& AScene, std::int32_t X,
                       std::int32_t Y, std::int32_t W, std::int32_t H, double AMinElevation, double AMaxElevation) {
  if (auto* log = dynamic_cast<TGClass_DrawLog*>(&AElement)) {
    AElement.SetElementPosition(X - LogBaseOffset(*log), Y, W, H);
  } else if (auto* text = dynamic_cast<TGClass_DrawText*>(&AElement)) {
    // Only RTF text is given a width; other text starts as 0 by 0, and its extent is read in the
    // second pass.
    AElement.SetElementPosition(X, Y, text->AsRTF() ? W : 0, 0);
  } else if (IsOneOfTypes(AElement.Ident(), {GLOT_DrawDataSequence, GLOT_DrawWell})) {
    AElement.SetElementPosition(X - AElement.BasePX(), Y, W, H);
  } else if (auto* scale = dynamic_cast<TGClass_DrawDepthScale*>(&AElement)) {
    const auto* sceneScale = dynamic_cast<const TGClass_DepthScale*>(AScene.SceneObject());
    TGClass_DepthScaleAxis* sceneAxis = sceneScale != nullptr ? sceneScale->Axis() : nullptr;
    TGClass_DepthScaleAxis* axis = scale->DrawParam() != nullptr ? scale->DrawParam()->Axis() : nullptr;
    // A scale that follows the section height takes its range from the scene's axis, which is
    // handed the section's elevations first. Copying before that call would give the element the
    // range of an earlier calculation.
    if (sceneAxis != nullptr && axis != nullptr && sceneAxis->CrossSectionHeight()) {
      sceneAxis->CheckCrossSectionHeight(AMinElevation, AMaxElevation);
      axis->SetRangeFrom(sceneAxis->RangeFrom());
      axis->SetRangeTo(sceneAxis->RangeTo());
    }
    AElement.SetElementPosition(X, Y, W, H);
  } else if (IsOneOfTypes(AElement.Ident(), {GLOT_DrawGDChart, GLOT_DrawSymbol})) {
    AElement.SetElementPosition(X, Y, AScene.UserWide(), AScene.UserHeight());
  } else {
    AElement.SetElementPosition(X, Y, W, H);
  }
}

// Texts hang above or below the columns once their extent is known.
void PlaceTextSecondPass(TGClass_DrawText& AText, std::int32_t ATop, std::int32_t APapYWide) {
  // Without a font there is no alignment to go by, and the text stays where the first pass put it.
  const TGClass_Font* font = AText.GetFont();
  if (font == nullptr) return;
  const std::uint16_t align = font->TextAlign();
  // Centred is tested against its full bit mask and before right, so that a centred text is not
  // shifted by its whole width. For XWide 80 the shift is 40 centred, 80 right and 0 otherwise.
  const bool centred = (align & kTextAlignCenterBits) == kTextAlignCenterBits;
  const bool right = !centred && (align & kTextAlignRightBit) != 0;
  const std::int32_t shift = centred ? AText.XWide() / 2 : right ? AText.XWide() : 0;
  const bool top = (align & kTextAlignBottomBit) == 0;
  if (top) {
    // An unrotated top text keeps its first-pass place. A rotated one is lifted by its own height
    // so that it ends at ATop: with ATop 500 and YWide 120 it starts at 380.
    if (font->FontAngle() != 0) {
      AText.SetYPos(ATop - AText.YWide());
      if (font->IstSenkrecht()) AText.SetXPos(AText.XPos() - shift);
    }
  } else {
    // Bottom texts start under the column, at ATop plus its paper height, and their sideways shift
    // runs opposite to that of the top texts.
    AText.SetYPos(ATop + APapYWide);
    if (font->IstSenkrecht()) AText.SetXPos(AText.XPos() + shift);
  }
  AText.SetExtention();
}

}  // namespace

// AScale is the denominator of the scale and must not be 0. At 500 one paper unit is 0.05 m, so 25
// m give 500 units, or 50 mm; ties round to the even number.
std::int32_t SectionPaperLength(double AMetres, double AScale) { return RoundHalfEvenInt32(AMetres / (AScale / 10000)); }

// Replaces each missing value in place by the mean of the known ones: 100, 9999, 110 become 100,
// 105, 110. With no known value the mean is 0, and so are the replacements.
double FillMissingElevations(std::vector<double>& AElevations) {
  double sum = 0;
  std::int32_t count = 0;
  for (const double value : AElevations) {
    if (CompareFloatNaN(value, kNoElevation, 0) == 0) continue;
    sum += value;
    ++count;
  }
  const double mean = count > 0 ? sum / count : 0;
  for (double& value : AElevations)
    if (CompareFloatNaN(value, kNoElevation, 0) == 0) value = mean;
  return mean;
}

// Keeps the lower end below the top of the section: for a top of 100 a cut at 80 gives 80, while a
// cut at 120 gives 99.9.
double CutMinElevation(double ACutAbsoluteValue, double AMaxElevation) {
  return ACutAbsoluteValue < AMaxElevation ? ACutAbsoluteValue : AMaxElevation - 0.1;
}

// Returns false, with both outputs untouched, when a cut is set but there is no object to measure
// it from. Without a cut the range goes back to automatic. A ground cut is a depth and counts only
// above 0; an absolute cut is an elevation and is turned into a depth here.
bool ApplySectionCut(const TSectionCut& ACut, bool AHasDataObject, double AObjectElevation, double ARangeFrom,
                     double& ARangeTo, bool& AAutoRange) {
  const bool groundCut = ACut.CutGOK && ACut.CutGOKValue > 0;
  if (!ACut.CutAbsolute && !groundCut) {
    ARangeTo = 0;
    AAutoRange = true;
    return true;
  }
  if (!AHasDataObject) return false;
  ARangeTo = groundCut ? ACut.CutGOKValue : 0;
  if (ACut.CutAbsolute) {
    const double e = AObjectElevation - ACut.CutAbsoluteValue;
    // The shallower cut wins, and 0 means that no ground cut applies. An object at 105 with an
    // absolute cut at 80 gives 25, which replaces a ground cut of 30 but not one of 20.
    if (ARangeTo == 0 || ARangeTo > e) ARangeTo = e;
  }
  // A cut above the object gives a negative depth, so the range is held open by 0.01. An object at
  // 75 cut at 80 gives -5, and a range from 0 then ends at 0.01.
  if (ARangeTo <= ARangeFrom) ARangeTo = ARangeFrom + 0.01;
  AAutoRange = false;
  return true;
}

void TGClass_Section::CalculateSection() {
  CalcSectionPointsDistance();
  CalcObjectElevations();
  CalcElevationRange();
  TGClass_SectionParams* params = SectionParams();
  // An absolute cut replaces the measured minimum, so this has to follow CalcElevationRange, which
  // would overwrite it.
  if (params != nullptr && params->CutAbsolute()) MinElevation = CutMinElevation(params->CutAbsoluteValue(), FMaxElevation);
  SchnittLCMM = SchnittHCMM = FSectionInnerHeight = 0;
  // The minima start at the largest integer so that the first placed element lowers them; if
  // nothing is placed they keep that value.
  FMinElementX = FMinElementY = std::numeric_limits<std::int32_t>::max();
  FMaxElementX = FMaxElementY = 0;
  bool placed = false;
  const double factor = params != nullptr ? params->CoordFactor() : 1;
  TGClass_SectionObjects* objects = SectionObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->ObjectCount(); ++i) {
    TGClass_SectionObject* object = objects->ObjectAt(i);
    if (!object->IsOnLine()) {
      object->StartDistance = -1;
      continue;
    }
    object->StartDistance = factor * CalcDistanceOnLine(*object);
    PlaceObjectFrame(*object);
    placed = placed || object->CanUsedForConstruction();
  }
  CalcGroundLevelLines();
  CalcObjectInfoScenes();
  CalcHorScaleScenes();
  CalcLegendScenes();
  IVarnikGraphic* graphic = Graphic();
  // The graphic fits its page and projection to its master section.
  if (placed && graphic != nullptr && AllowPreparePage()) graphic->SECTION_FitPage();
}

double TGClass_Section::GetObjectElevation(const TGClass_LoadedVarnikObject& ALoadedObject) const {
  TGClass_VarnikObject* object = ALoadedObject.LoadedObject();
  if (object == nullptr) return 0;
  double result = object->GENDATA_GetElevation();
  const TGClass_SectionParams* params = SectionParams();
  const std::string fieldName = params != nullptr ? params->CalculateAbsoluteVar() : std::string();
  if (fieldName.empty()) return result;
  const std::string content = object->GENDATA_GetFieldContent(fieldName);
  const TGClass_FieldDef* field = content.empty() ? nullptr : object->GENDATA_FindField(fieldName);
  if (field == nullptr) return result;
  std::string number;
  const char32_t type = field->Field_TypeC();
  if (type == U'N') {
    number = content;
  } else if (type == U'C') {
    if (const IFieldDictionary* dictionary = field->DICT_GetDictionary()) {
      // A coded field does not hold the number itself: the code is looked up and its value 3 is
      // read. An unknown code adds nothing.
      const TG_Varnik* code = dictionary->SearchCode(content, false);
      if (code == nullptr) return result;
      number = code->GetPVString(3);
    } else {
      number = content;
    }
  } else {
    return result;
  }
  bool ok = false;
  const double value = TextToFloatNaNOk(number, ok);
  if (ok && !std::isnan(value)) result += value;
  return result;
}

double TGClass_Section::CalcObjectElevations() {
  TGClass_SectionObjects* objects = SectionObjects();
  std::vector<TGClass_SectionObject*> usable;
  std::vector<double> elevations;
  for (std::int32_t i = 0; objects != nullptr && i < objects->ObjectCount(); ++i) {
    TGClass_SectionObject* object = objects->ObjectAt(i);
    if (!object->CanUsedForConstruction()) continue;
    usable.push_back(object);
    // CanUsedForConstruction has to vouch for the frame and for its first cached object, as
    // neither is tested here.
    elevations.push_back(GetObjectElevation(*object->ObjectFrame->FirstCachedObject()));
  }
  const double mean = FillMissingElevations(elevations);
  for (std::size_t i = 0; i < usable.size(); ++i) usable[i]->Elevation = elevations[i];
  return mean;
}

// Elements report depths below their object, so elevations come from subtraction: an object at 100
// with an element from 0 to 12 gives a top of 100 and a bottom of 88. LowElevation is the lowest
// of the tops, MinElevation the lowest of the bottoms.
void TGClass_Section::CalcElevationRange() {
  FMaxElevation = -1e27;
  MinElevation = LowElevation = 1e27;
  const TGClass_SectionParams* params = SectionParams();
  const TGClass_ScaleParams* sectionScale = params != nullptr ? params->GetScaleParams() : nullptr;
  TGClass_SectionObjects* objects = SectionObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->ObjectCount(); ++i) {
    TGClass_SectionObject* object = objects->ObjectAt(i);
    if (!object->CanUsedForConstruction()) continue;
    if (TGClass_ScaleParams* scale = FrameScaleParams(*object->ObjectFrame); scale != nullptr && sectionScale != nullptr)
      scale->SetScale(sectionScale->Scale());
    object->MaxYWide = 0;
    bool reported = false;
    const TGClass_GraphicObjects* elements = object->ObjectFrame->GroupObjects();
    for (std::int32_t e = 0; elements != nullptr && e < elements->Count(); ++e) {
      auto* element = dynamic_cast<TGClass_GraphicElementar*>(elements->ElementAt(e));
      std::int32_t yBeg = 0, yEnd = 0;
      if (element == nullptr || !element->GetMinElWide(yBeg, yEnd)) continue;
      reported = true;
      object->MaxYWide = std::max<double>(object->MaxYWide, yEnd - yBeg);
      object->BegT = std::min<double>(object->BegT, yBeg);
      FMaxElevation = std::max(FMaxElevation, object->Elevation - yBeg);
      LowElevation = std::min(LowElevation, object->Elevation - yBeg);
      MinElevation = std::min(MinElevation, object->Elevation - yEnd);
    }
    // An object whose elements report no depth still gets a height of 1, so that its column has
    // some length on paper.
    if (!reported) {
      object->BegT = 0;
      object->MaxYWide = 1;
    }
    // An element that begins above the ground, at -2 say, has already been counted in
    // FMaxElevation; with BegT held at 0, PapY stays at the level of the object's Elevation.
    object->BegT = std::max(object->BegT, 0.0);
  }
}

// Works in two passes: the first gives each element a provisional rectangle, the second corrects
// it from the calculated extents and collects the section's outer limits.
void TGClass_Section::PlaceObjectFrame(TGClass_SectionObject& ASectionObject) {
  IVarnikGraphic* graphic = Graphic();
  TGClass_SObjectFrame* frame = ASectionObject.ObjectFrame;
  const TGClass_SectionParams* params = SectionParams();
  if (!ASectionObject.CanUsedForConstruction() || graphic == nullptr || GetParentGraphicPage() == nullptr ||
      params == nullptr)
    return;
  const TGClass_ScaleParams* sectionScale = params->GetScaleParams();
  const double scale = sectionScale != nullptr ? sectionScale->Scale() : 0;
  if (TGClass_ScaleParams* frameScale = FrameScaleParams(*frame); frameScale != nullptr && sectionScale != nullptr)
    frameScale->SetScale(sectionScale->Scale());
  frame->CALC_CheckScaleField();
  ASectionObject.PapX = SectionPaperLength(ASectionObject.StartDistance, params->HorizontalScale()) + params->XPosition();
  const double verticalScale =
      params->UseGroundLevelScale() && params->GroundLevelScale() != 0 ? params->GroundLevelScale() : scale;
  // With a top of 110, an object at 105, BegT 0 and a scale of 100, this is 5 / 0.01 = 500 units
  // under YPosition. A ground level scale affects this place only; the column height below keeps
  // the section's scale.
  ASectionObject.PapY =
      SectionPaperLength(FMaxElevation - ASectionObject.Elevation + ASectionObject.BegT, verticalScale) +
      params->YPosition();
  ASectionObject.PapYWide = SectionPaperLength(ASectionObject.MaxYWide, scale) + 50;
  frame->SetElementPosition(0, 0, graphic->GetPageSizeX(), 2 * graphic->GetPageSizeY());

  struct TPlaced {
    TGClass_GraphicElementar* Element;
    const TGClass_SectionScene* Scene;
    TPoint32 Offset;
  };
  std::vector<TPlaced> placed;
  const TGClass_SectionScenes* scenes = SectionScenes();
  const TGClass_IDList* sceneIDs = ASectionObject.GetSceneIDs();
  const TGClass_SectionObjectScenePositions* positions = ASectionObject.GetScenePositions();
  for (std::int32_t i = 0; scenes != nullptr && i < scenes->SceneCount(); ++i) {
    TGClass_SectionScene* scene = scenes->SceneAt(i);
    if (sceneIDs == nullptr || !sceneIDs->HasID(scene->ID())) continue;
    TGClass_GraphicElementar* element = SceneElementOf(*frame, *scene);
    if (element == nullptr || IsOneOfTypes(element->Ident(), {GLOT_DrawSectionObjectInfo, GLOT_DrawPolyLine}))
      continue;
    const std::int32_t w = element->GetSceneWide(scene->UserWide());
    scene->DefaultUserWide = element->GetSceneWide(-1);
    const TPoint32 offset = positions != nullptr ? positions->GetPosition(scene->ID()) : TPoint32{};
    const std::int32_t x = ASectionObject.PapX + scene->OffsetX() + offset.x;
    // Depth-bound columns never move vertically against their elevation.
    const bool freeY = IsOneOfTypes(element->Ident(), {GLOT_DrawVarText, GLOT_DrawSymbol, GLOT_DrawGDChart,
                                                       GLOT_DrawReport, GLOT_DrawSectionObjectInfo});
    const std::int32_t y = ASectionObject.PapY + scene->OffsetY() + (freeY ? offset.y : 0);
    PlaceSceneElement(*element, *scene, x, y, w, 2 * ASectionObject.PapYWide, MinElevation, FMaxElevation);
    placed.push_back({element, scene, offset});
  }
  if (!placed.empty()) {
    // This has to run between the passes, since the second one reads XWide, YWide and BasePY.
    frame->CalcDrawDC();
    frame->EDIT_FrameExplose(0);
  }
  for (const TPlaced& entry : placed) {
    TGClass_GraphicElementar& element = *entry.Element;
    const std::uint16_t type = element.Ident();
    if (auto* text = dynamic_cast<TGClass_DrawText*>(&element)) {
      PlaceTextSecondPass(*text, ASectionObject.PapY + entry.Scene->OffsetY() + entry.Offset.y,
                          ASectionObject.PapYWide);
    } else if (IsOneOfTypes(type, {GLOT_DrawDataSequence, GLOT_DrawLog, GLOT_DrawWell, GLOT_DrawSamples})) {
      // Puts the element's base, not its top edge, on the object's level: PapY 500, offset 20 and
      // BasePY 30 give 490.
      element.SetYPos(ASectionObject.PapY + entry.Scene->OffsetY() - element.BasePY());
      element.SetExtention();
    }
    // The right and bottom members are used as width and height here, hence the sums.
    const TRect32 rect = element.GetElementRectangle();
    const std::int32_t right = rect.left + rect.right;
    const std::int32_t bottom = rect.top + rect.bottom;
    if (element.KeepInSectionBreakOff()) {
      SchnittLCMM = std::max(SchnittLCMM, right);
      const bool sectionWide =
          IsOneOfTypes(type, {GLOT_DrawSectionHorScale, GLOT_DrawGraphicLegend, GLOT_DrawSectionObjectInfo});
      // This local hides the vector of the same name. It is the bottom by column height; texts and
      // charts use their measured bottom instead.
      const std::int32_t placed = element.YPos() + ASectionObject.PapYWide;
      const std::int32_t b = IsOneOfTypes(type, {GLOT_DrawVarText, GLOT_DrawGDChart}) ? bottom
                             : type == GLOT_DrawReport ? ReportScenePagePictEnd(element, 1, placed)
                                                       : placed;
      SchnittHCMM = std::max(SchnittHCMM, b);
      if (!sectionWide) FSectionInnerHeight = std::max(FSectionInnerHeight, b);
    }
    FMinElementX = std::min(FMinElementX, element.XPos());
    FMaxElementX = std::max(FMaxElementX, right);
    if (IsOneOfTypes(type, {GLOT_DrawLog, GLOT_DrawWell, GLOT_DrawSamples, GLOT_DrawVarText, GLOT_DrawDataSequence,
                            GLOT_DrawSymbol, GLOT_DrawGDChart, GLOT_DrawReport})) {
      FMinElementY = std::min(FMinElementY, element.YPos());
      FMaxElementY = std::max(FMaxElementY, bottom);
    }
  }
  // Runs after each placed object, and CalculateSection calls it once more at the end, so it must
  // bear repeated calls.
  CalcLegendScenes();
}

// Returns 0 when the projection is set, 1 without elements, page, parameters or frame, 2 without
// elevation data, 3 without a log in the frame and 4 when the frame's object is not found in the
// section. AdjustedProjectionParams is written only after these checks.
std::int32_t TGClass_Section::SectionProjectionOK(TGClass_ProjectionParams& AdjustedProjectionParams) {
  const TGClass_GraphicObjects* elements = GetParentGraphicObjects();
  TGClass_GraphicPage* page = GetParentGraphicPage();
  const TGClass_SectionParams* params = SectionParams();
  if (elements == nullptr || page == nullptr || params == nullptr) return 1;
  CalcSectionPointsDistance();
  auto* frame = dynamic_cast<TGClass_SObjectFrame*>(elements->ELEMENTS_FindMostLeft({GLOT_SObjectFrame}, false));
  if (frame == nullptr) return 1;
  double elevation = 0;
  std::int32_t paperYStart = 0;
  if (!frame->DATA_GetElevationInfo(elevation, paperYStart)) return 2;
  TGClass_GraphicElementar* log = frame->FIND_ElementByIdent(GLOT_DrawLog, {});
  if (log == nullptr) return 3;
  log->SetPosPoint(1, 0, 0, 0);
  const TGClass_SObjectFrameParams* frameParams = frame->FrameParams();
  const TGClass_ProjectParams* project = frameParams != nullptr ? frameParams->ProjectParams() : nullptr;
  const TGClass_SectionObjects* objects = SectionObjects();
  // A project found means that the frame's parameters exist too, so LocationID can be read without
  // a second test.
  const TGClass_SectionObject* object =
      project != nullptr && objects != nullptr ? objects->ReturnBrg(project->PrjID(), frameParams->LocationID()) : nullptr;
  if (object == nullptr) return 4;
  params->PrepareProjectionParams(AdjustedProjectionParams, 0);
  AdjustedProjectionParams.SetPaperPosX(SectionPaperLength(CalcDistanceOnLine(*object), params->HorizontalScale()) +
                                        page->ObjPosPoint.ObjPointX1);
  AdjustedProjectionParams.SetPaperPosY(page->ObjPosPoint.ObjPointY1);
  AdjustedProjectionParams.SetWorldPosY(elevation * 100);
  return 0;
}

}  // namespace varnik
