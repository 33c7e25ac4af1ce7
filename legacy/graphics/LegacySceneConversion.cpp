/*
 * Converts the sections and site plans of older graphics, with their objects, projects, parameters
 * and scenes, into the current model. ConvertLegacySection and ConvertLegacySitePlan walk the
 * parts of their target, skip a part the target does not have, and pass lists on to the helpers.
 * For a scene, the stored kind is first mapped to a current one, AddScene makes the scene and its
 * object, and the fill functions then choose the one stored record that belongs to that kind. The
 * targets are changed in place and the legacy records are only read.
 */
#include "legacy/graphics/LegacySceneConversion.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "drawings/dataseq/DataSequenceColumn.h"
#include "drawings/logs/DepthScaleParams.h"
#include "drawings/logs/GroundwaterColumnParams.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/SamplesColumnParams.h"
#include "drawings/logs/ScaleParams.h"
#include "drawings/logs/SymbolLog.h"
#include "drawings/logs/WellColumnParameters.h"
#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/sections/SectionObjects.h"
#include "drawings/sections/SectionScenes.h"
#include "drawings/siteplans/SitePlanMapFrame.h"
#include "drawings/siteplans/SitePlanModel.h"
#include "drawings/siteplans/SitePlanObjects.h"
#include "drawings/siteplans/SitePlanScenes.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/TextBundle.h"
#include "legacy/charts/LegacyProjectParams.h"
#include "legacy/graphics/LegacyColumnConversion.h"
#include "legacy/graphics/LegacyStyleConversion.h"
#include "legacy/queries/LegacyObjectQuery.h"
#include "query/LegacyObjectQuery.h"

namespace varnik {
namespace {

// Older sections stored their scene kinds as the older element kinds; those without a current
// counterpart are dropped.
std::optional<TGL_OType> SectionSceneKindOf(std::uint8_t AScType) {
  // An empty result makes ConvertLegacySectionScenes skip the record before a scene is added, so
  // an unknown kind leaves no blank scene behind.
  switch (AScType) {
    case GLOT_Varnik3DrawLog: return GLOT_DrawLog;
    case GLOT_Varnik3DrawWell: return GLOT_DrawWell;
    case GLOT_Varnik3DrawDepthScale: return GLOT_DrawDepthScale;
    case GLOT_Varnik3DrawGWater: return GLOT_DrawGWater;
    case GLOT_Varnik3DrawSamples: return GLOT_DrawSamples;
    case GLOT_Varnik3DrawVarText: return GLOT_DrawVarText;
    case GLOT_Varnik3DrawDataSequence: return GLOT_DrawDataSequence;
    case GLOT_Varnik3DrawSymbolLog: return GLOT_DrawSymbolLog;
    default: return std::nullopt;
  }
}

// The scene object filled from the record of its kind, when it is of the class that kind makes.
template <class TTarget, class TRecord>
void FillSceneObject(TG_Varnik* AObject, const TRecord& ARecord, void (*AConvert)(const TRecord&, TTarget&)) {
  // The cast gives null both for a missing object and for one of another class; in either case the
  // object stays as it was made. TTarget is named by the caller, and the converter's signature
  // must match it and the record.
  if (auto* target = dynamic_cast<TTarget*>(AObject)) AConvert(ARecord, *target);
}

// A legacy scene has a parameter record for each kind side by side, and AKind alone decides which
// one is read: GLOT_DrawWell takes AusbauP and ignores DinColP. AKind is the mapped kind, not the
// stored ScType.
void FillSectionSceneObject(const TVLO_SScene& ALegacy, TGL_OType AKind, TG_Varnik* AObject) {
  switch (AKind) {
    case GLOT_DrawLog: FillSceneObject<TGClass_Log>(AObject, ALegacy.DinColP, ConvertLegacyLogParams); break;
    case GLOT_DrawWell: FillSceneObject<TGClass_Well>(AObject, ALegacy.AusbauP, ConvertLegacyWellParams); break;
    case GLOT_DrawDepthScale:
      FillSceneObject<TGClass_DepthScale>(AObject, ALegacy.MSkalaP, ConvertLegacyDepthScaleParams);
      break;
    case GLOT_DrawGWater: FillSceneObject<TGClass_GWater>(AObject, ALegacy.GrundwP, ConvertLegacyGWaterParams); break;
    case GLOT_DrawSamples: FillSceneObject<TGClass_Samples>(AObject, ALegacy.ProbenP, ConvertLegacySamplesParams); break;
    case GLOT_DrawVarText: FillSceneObject<TGClass_TextOut>(AObject, ALegacy.VTextP, ConvertLegacyText); break;
    case GLOT_DrawDataSequence:
      FillSceneObject<TGClass_DataSeq>(AObject, ALegacy.SondiP, ConvertLegacyDataSeqParams);
      break;
    case GLOT_DrawSymbolLog:
      FillSceneObject<TGClass_SymbolLog>(AObject, ALegacy.SonderP, ConvertLegacySymbolLogParams);
      break;
    // SectionSceneKindOf yields just the eight kinds above. A kind added there needs a case here
    // too, or its scene would keep the values it was made with.
    default: break;
  }
}

// Works like FillSectionSceneObject, but with the site plan's own kinds: a rectangle scene holds
// the map frame, a symbol scene the site plan symbol.
void FillSitePlanSceneObject(const TVLO_PScene& ALegacy, TGL_OType AKind, TG_Varnik* AObject) {
  switch (AKind) {
    case GLOT_DrawRectangle:
      FillSceneObject<TGClass_SitePlanFrame>(AObject, ALegacy.LPRahmP, ConvertLegacySitePlanFrame);
      break;
    case GLOT_DrawText: FillSceneObject<TGClass_TextOut>(AObject, ALegacy.VTextP, ConvertLegacyText); break;
    case GLOT_DrawLine: FillSceneObject<TGClass_Line>(AObject, ALegacy.AnstrichP, ConvertLegacyLine); break;
    case GLOT_DrawSymbol:
      FillSceneObject<TGClass_SitePlanSymbol>(AObject, ALegacy.LPSymP, ConvertLegacySitePlanSymbol);
      break;
    default: break;  // the scene keeps the object its kind made
  }
}

// The size and offsets both scene kinds store in their head.
template <class TScene>
void AssignSceneHead(const TLegacyScene& ALegacy, TScene& AScene) {
  // Written once for both scene classes, which only need to share these three setter names; the
  // legacy values come from the common base of both records.
  AScene.SetUserWide(ALegacy.UsrWide);
  AScene.SetOffsetX(ALegacy.OffX);
  AScene.SetOffsetY(ALegacy.OffY);
}

// Values other than 1 and 2, 0 among them, give spt_none rather than failing the conversion.
TSectionPositionType SectionPositionTypeOf(std::uint8_t APosArt) {
  switch (APosArt) {
    case 1: return spt_direct;
    case 2: return spt_projection;
    default: return spt_none;
  }
}

// The stored, calculated and intersection coordinates are copied as three separate pairs; nothing
// is recomputed from the section line here.
void ConvertSectionObject(const TVLO_PSBrg& ALegacy, TGClass_SectionObject& AObject) {
  AObject.SetProjectID(ALegacy.PrjID);
  AObject.SetLocationID(ALegacy.LocID);
  AObject.SetShortName(ALegacy.ShortName);
  AObject.SetLongName(ALegacy.LongName);
  AObject.SetXCoord(ALegacy.XCoord);
  AObject.SetYCoord(ALegacy.YCoord);
  AObject.SetZCoordB(ALegacy.ZBeg);
  AObject.SetZCoordE(ALegacy.ZEnd);
  AObject.SetXCalcCoord(ALegacy.XCoordKorr);
  AObject.SetYCalcCoord(ALegacy.YCoordKorr);
  AObject.SetXIntersectCoord(ALegacy.VIXCoord);
  AObject.SetYIntersectCoord(ALegacy.VIYCoord);
  AObject.SetLineSection(ALegacy.Abschnitt);
  AObject.SetPositionType(SectionPositionTypeOf(ALegacy.PosArt));
  // The legacy object keeps one flag per scene, the current one a list of scene IDs counted from
  // 1. ScUse of {1, 0, 1} therefore gives the IDs 1 and 3. The list is emptied first so that IDs
  // the new object may already hold do not mix with the stored ones.
  if (TGClass_IDList* ids = AObject.GetSceneIDs()) {
    ids->FreeAll();
    // Element n marks scene ID n.
    for (std::size_t i = 0; i < ALegacy.ScUse.size(); ++i)
      if (ALegacy.ScUse[i] != 0) ids->AddID(static_cast<std::uint32_t>(i + 1));
  }
}

// Site plan objects take over fewer values than section objects: no heights, intersection,
// position type or scene IDs are set here.
void ConvertSitePlanObject(const TVLO_LPBrg& ALegacy, TGClass_SitePlanObject& AObject) {
  AObject.SetProjectID(ALegacy.PrjID);
  AObject.SetLocationID(ALegacy.LocID);
  AObject.SetShortName(ALegacy.ShortName);
  AObject.SetLongName(ALegacy.LongName);
  AObject.SetXCoord(ALegacy.XCoord);
  AObject.SetYCoord(ALegacy.YCoord);
  AObject.SetXCalcCoord(ALegacy.XCoordKorr);
  AObject.SetYCalcCoord(ALegacy.YCoordKorr);
}

}  // namespace

void ConvertLegacyScaleParams(const TGLPG_ScaleP& ALegacy, TGClass_ScaleParams& AScaleParams) {
  AScaleParams.SetScale(ALegacy.BSVerScale);
  AScaleParams.SetAutoScale(ALegacy.BSAutoScale);
  AScaleParams.SetFitToPage(ALegacy.BSPageScale);
  AScaleParams.SetRangeFrom(ALegacy.BSDrawVon);
  AScaleParams.SetRangeTo(ALegacy.BSDrawBis);
  AScaleParams.SetAutoRange(ALegacy.BSDrawAuto);
  // The legacy values read here have nothing for the scale field and the breaks, so they are set
  // to fixed values and a reused target keeps none of its earlier settings.
  AScaleParams.SetScaleField("");
  AScaleParams.SetUserBreak(false);
  AScaleParams.SetUserBreakBy(0);
  AScaleParams.SetAutoBreak(false);
}

void ConvertLegacyProjectList(const TColl* APrjList, TGClass_ProjectList& AProjects) {
  // A missing list leaves AProjects as it is. Entries are added to those already there, since the
  // list is not emptied here.
  if (APrjList == nullptr) return;
  for (const TPJO_BasicPrjParam* entry : APrjList->ItemsOf<TPJO_BasicPrjParam>()) {
    // Each entry goes through a project record of its own, made anew in every pass, so no field of
    // the previous project can carry over. LegacyProjectEntry then presents that record in the
    // form AssignLegacyProjectParams takes.
    TPJO_PrjID project;
    project.FillFromV2PrjParams(*entry);
    // Appended as stored: an ID may repeat, as it could in the older list.
    auto* params = dynamic_cast<TGClass_ProjectParams*>(
        AProjects.AddClassToCollection(TGClass_ProjectParams::StaticVarnikClass()));
    if (params != nullptr) AssignLegacyProjectParams(LegacyProjectEntry(project), *params);
  }
}

void ConvertLegacySection(const TVLO_Schnitt& ALegacy, TGClass_Section& ASection) {
  if (TGClass_SectionObjects* objects = ASection.SectionObjects()) {
    // Emptied before the legacy list is tested, so a section stored without objects ends with none
    // instead of keeping the target's.
    objects->FreeAll();
    if (ALegacy.BrgList)
      for (const TVLO_PSBrg* legacy : ALegacy.BrgList->ItemsOf<TVLO_PSBrg>())
        if (TGClass_SectionObject* object = objects->AddObject()) ConvertSectionObject(*legacy, *object);
  }
  if (TGClass_ProjectList* projects = ASection.ProjectList()) ConvertLegacyProjectList(ALegacy.PrjList.get(), *projects);
  if (TGClass_SectionParams* params = ASection.SectionParams()) {
    if (TGClass_ScaleParams* scale = params->GetScaleParams()) ConvertLegacyScaleParams(ALegacy.ScaleP, *scale);
    params->SetHorizontalScale(ALegacy.HorScale);
    // Must stay ahead of CheckCoordinateHandlingFromMeridian at the end of this block, which works
    // from the meridian set here.
    params->SetMeridian(ALegacy.Meridian);
    params->SetXPosition(ALegacy.PosX);
    params->SetYPosition(ALegacy.PosY);
    params->SetCutAbsolute(ALegacy.CutNN);
    params->SetCutAbsoluteValue(ALegacy.CutNNValue);
    params->SetCalculateAbsoluteVar(ALegacy.CalcNNVar);
    params->SetSouthernHemisphere(ALegacy.Sueden);
    // The configuration flags are stored as numbers; any value but 0 counts as set.
    params->SetKonfigurePage(ALegacy.KonfPage != 0);
    params->SetKonfigureProjection(ALegacy.KonfPrj != 0);
    params->SetKonfigureLayers(ALegacy.KonfLay != 0);
    // Older sections stored only the meridian; the mode follows from it as when they load.
    params->CheckCoordinateHandlingFromMeridian();
  }
  if (TGClass_SectionPoints* points = ASection.SectionPoints(); points != nullptr && ALegacy.SchnittL)
    for (const TVLO_SLinePoint* point : ALegacy.SchnittL->ItemsOf<TVLO_SLinePoint>())
      points->AddPoint(point->RX, point->RY, 0, 0, point->PrjID, point->LocID);
  // A section without a scene record passes null, and the target's scenes then stay untouched.
  if (TGClass_SectionScenes* scenes = ASection.SectionScenes()) ConvertLegacySectionScenes(ALegacy.Scenen.get(), *scenes);
}

void ConvertLegacySectionScenes(const TVLO_SScenen* ALegacy, TGClass_SectionScenes& AScenes) {
  // Three cases differ: no record leaves AScenes as it is, a record without a scene list empties
  // it, and a record with a list replaces the scenes.
  if (ALegacy == nullptr) return;
  AScenes.FreeAll();
  if (!ALegacy->SceneList) return;
  for (const TVLO_SScene* legacy : ALegacy->SceneList->ItemsOf<TVLO_SScene>()) {
    const std::optional<TGL_OType> kind = SectionSceneKindOf(legacy->ScType);
    if (!kind) continue;
    TGClass_SectionScene* scene = AScenes.AddScene(legacy->ScName, *kind, ssot_user);
    // The head applies to every kind, so it is set apart from the kind's own record, which fills
    // the scene object next.
    AssignSceneHead(*legacy, *scene);
    FillSectionSceneObject(*legacy, *kind, scene->SceneObject());
  }
}

void ConvertLegacySitePlan(const TVLO_Plan& ALegacy, TGClass_SitePlan& ASitePlan) {
  if (TGClass_SitePlanObjects* objects = ASitePlan.SitePlanObjects()) {
    objects->FreeAll();
    if (ALegacy.BrgList)
      for (const TVLO_LPBrg* legacy : ALegacy.BrgList->ItemsOf<TVLO_LPBrg>())
        if (TGClass_SitePlanObject* object = objects->AddObject()) ConvertSitePlanObject(*legacy, *object);
    // Sorted once after the loop, when the objects have their values; AddObject hands them out
    // still unfilled, so an order made while adding would not reflect the stored data.
    objects->SortDown(false);
  }
  if (TGClass_ProjectList* projects = ASitePlan.ProjectList()) ConvertLegacyProjectList(ALegacy.PrjList.get(), *projects);
  if (TGClass_SitePlanParams* params = ASitePlan.SitePlanParams()) {
    // The plan's own scale record has no counterpart.
    params->SetMapScale(ALegacy.MapScale);
    params->SetMeridian(ALegacy.Meridian);
    params->SetRoundMapLimits(ALegacy.RoundEcken != 0);
    params->SetRoundStep(ALegacy.StepWide);
    params->SetSouthernHemisphere(ALegacy.Sueden);
    params->SetCTPIgnoreLimits(ALegacy.DPBZIgnLimit != 0);
    params->SetCTPIgnoreOverlapping(ALegacy.DPBZOver != 0);
    // The target takes 16 bits; stored values from 0 to 65535 pass unchanged.
    params->SetCTPMaxTickLen(static_cast<std::uint16_t>(ALegacy.DPBZAnWide));
    params->SetCTPTickToSymbolCenter(ALegacy.DPBZCenter != 0);
    params->SetXPosition(ALegacy.PosX);
    params->SetYPosition(ALegacy.PosY);
    params->SetKonfigurePage(ALegacy.KonfPage != 0);
    params->SetKonfigureProjection(ALegacy.KonfPrj != 0);
  }
  if (TGClass_SitePlanScenes* scenes = ASitePlan.SitePlanScenes()) ConvertLegacySitePlanScenes(ALegacy.Scenen.get(), *scenes);
}

void ConvertLegacySitePlanScenes(const TVLO_PScenen* ALegacy, TGClass_SitePlanScenes& AScenes) {
  // Follows the same three cases as the section scenes: null keeps the target's scenes, a missing
  // list empties them, a list replaces them.
  if (ALegacy == nullptr) return;
  AScenes.FreeAll();
  if (!ALegacy->SceneList) return;
  for (const TVLO_PScene* legacy : ALegacy->SceneList->ItemsOf<TVLO_PScene>()) {
    // Older plans labelled with the older variable-text kind; the current label scene is the text.
    const auto kind = legacy->ScType == GLOT_Varnik3DrawVarText ? GLOT_DrawText : static_cast<TGL_OType>(legacy->ScType);
    // Apart from the older variable text, stored kinds are passed on without a mapping table. A
    // null from AddScene means no scene was made, and the record is left out.
    TGClass_SitePlanScene* scene = AScenes.AddScene(legacy->ScName, kind);
    if (scene == nullptr) continue;
    AssignSceneHead(*legacy, *scene);
    // Takes the mapped kind, so a label stored as older variable text reaches the GLOT_DrawText
    // case and is filled from VTextP.
    FillSitePlanSceneObject(*legacy, kind, scene->SceneObject());
  }
}

void ConvertLegacySitePlanFrame(const TGLP_LPRahmDef& ALegacy, TGClass_SitePlanFrame& AFrame) {
  // The stored borders run top, bottom, left, right.
  if (TGClass_SitePlanBorders* borders = AFrame.Borders()) {
    // The setters run in another order than the stored flags, so the indexes matter: RahmDraw of
    // {1, 0, 1, 0} draws the top and left borders only.
    borders->SetDrawLeftBorder(ALegacy.RahmDraw[2] != 0);
    borders->SetDrawRightBorder(ALegacy.RahmDraw[3] != 0);
    borders->SetDrawTopBorder(ALegacy.RahmDraw[0] != 0);
    borders->SetDrawBottomBorder(ALegacy.RahmDraw[1] != 0);
    if (TGClass_Line* line = borders->BorderLine()) ConvertLegacyLine(ALegacy.RahmLineP, *line);
  }
  if (TGClass_SitePlanGrid* grid = AFrame.Grid()) {
    // Index 0 switches the horizontal grid and index 1 the vertical one; both share one step and
    // one line style.
    grid->SetDrawHorizontalGrid(ALegacy.GittDraw[0] != 0);
    grid->SetDrawVerticalGrid(ALegacy.GittDraw[1] != 0);
    grid->SetGridStep(ALegacy.GittStep);
    if (TGClass_Line* line = grid->GridLine()) ConvertLegacyLine(ALegacy.GittLineP, *line);
  }
  if (TGClass_SitePlanGridText* text = AFrame.GridText()) {
    // One stored flag serves two opposite sides: TextDraw of {1, 0} labels left and right but
    // neither top nor bottom.
    text->SetLeftGridText(ALegacy.TextDraw[0] != 0);
    text->SetRightGridText(ALegacy.TextDraw[0] != 0);
    text->SetTopGridText(ALegacy.TextDraw[1] != 0);
    text->SetBottomGridText(ALegacy.TextDraw[1] != 0);
    text->SetTextDecimals(ALegacy.TextKomma);
    if (TGClass_Font* font = text->Font()) ConvertLegacyFont(ALegacy.TextFontP, ALegacy.TextFontC, *font);
  }
}

void ConvertLegacySitePlanSymbol(const TGLP_LPSymDef& ALegacy, TGClass_SitePlanSymbol& ASymbol) {
  // Symbol, colour and size each consist of a fixed value, a switch to read it from the data, and
  // the source field. All three are carried over whatever the switch says, so the fixed value is
  // kept even when the data supplies it.
  if (TGClass_SitePlanSymbolType* type = ASymbol.SymbolType()) {
    type->SetSymbTab(ALegacy.SymbolP.SymbTab);
    type->SetIndex(static_cast<std::uint16_t>(ALegacy.SymbolP.SymbNr));
    type->SetReadFromData(ALegacy.SymType != 0);
    type->SetDataSource(ALegacy.SymFld);
  }
  if (TGClass_SitePlanColorType* color = ASymbol.ColorType()) {
    color->SetColor(static_cast<std::int32_t>(ALegacy.SymbolP.SymbDraw.FillSign.SignColor));
    color->SetReadFromData(ALegacy.ColType != 0);
    color->SetDataSource(ALegacy.ColFld);
    // The sense is turned round: BackMode 0 means transparent, any other value opaque.
    color->SetTransparent(ALegacy.SymbolP.BackMode == 0);
  }
  if (TGClass_SitePlanSizeType* size = ASymbol.SizeType()) {
    // The older symbol has a single width, used for both directions: SWide of 50 gives 50 by 50.
    size->SetSizeX(static_cast<std::uint16_t>(ALegacy.SWide));
    size->SetSizeY(static_cast<std::uint16_t>(ALegacy.SWide));
    size->SetReadFromData(ALegacy.WidType != 0);
    size->SetDataSource(ALegacy.WidFld);
  }
  // PenType 0 takes the line colour from the symbol; any other value switches that off.
  if (TGClass_SitePlanSymbolParams* params = ASymbol.SymbolParams()) params->SetLineColorFromSymbol(ALegacy.PenType == 0);
}

void TVLO_SScenen::ConvertLegacySectionScenes(TGClass_SectionScenes& AScenes) const {
  // The qualifier is needed: inside the class the unqualified name finds this one-argument member,
  // which hides the free function. As this is not null, the target's scenes are always emptied
  // first.
  varnik::ConvertLegacySectionScenes(this, AScenes);
}

void TVLO_PScenen::ConvertLegacySitePlanScenes(TGClass_SitePlanScenes& AScenes) const {
  // Qualified for the same reason as in the section scenes, and it likewise replaces the scenes
  // the target held.
  varnik::ConvertLegacySitePlanScenes(this, AScenes);
}

}  // namespace varnik
