// The conversion of a legacy graphic's master section and master site plan (with their scenes),
// of older scene files and of the scale and project records they hold, into the current classes.
// The conversion of user palettes (TPALO_UserPals) lives beside it, in LegacyPaletteConversion.cpp.
#pragma once

#include "legacy/graphics/LegacyDrawRecords.h"
#include "legacy/graphics/LegacyScenes.h"
#include "legacy/stream/LegacyCollections.h"

namespace varnik {

class TGClass_ProjectList;
class TGClass_ScaleParams;
class TGClass_Section;
class TGClass_SectionScenes;
class TGClass_SitePlan;
class TGClass_SitePlanFrame;
class TGClass_SitePlanScenes;
class TGClass_SitePlanSymbol;

// Scale, range and their automatic switches; the break and the scale field are reset, the old
// vertical overscale has no counterpart.
void ConvertLegacyScaleParams(const TGLPG_ScaleP& ALegacy, TGClass_ScaleParams& AScaleParams);
// One project entry appended per TPJO_BasicPrjParam of APrjList, in order; nothing for null.
void ConvertLegacyProjectList(const TColl* APrjList, TGClass_ProjectList& AProjects);

// A graphic's SchnittParams into its master section: objects, projects, parameters, line and
// scenes.
void ConvertLegacySection(const TVLO_Schnitt& ALegacy, TGClass_Section& ASection);
// Nothing for null; else the scenes are replaced by the legacy ones that have a current kind.
void ConvertLegacySectionScenes(const TVLO_SScenen* ALegacy, TGClass_SectionScenes& AScenes);

// A graphic's PlanParams into its master site plan: objects, projects, parameters and scenes.
void ConvertLegacySitePlan(const TVLO_Plan& ALegacy, TGClass_SitePlan& ASitePlan);
// Nothing for null; else the scenes are replaced by the legacy ones.
void ConvertLegacySitePlanScenes(const TVLO_PScenen* ALegacy, TGClass_SitePlanScenes& AScenes);
void ConvertLegacySitePlanFrame(const TGLP_LPRahmDef& ALegacy, TGClass_SitePlanFrame& AFrame);
void ConvertLegacySitePlanSymbol(const TGLP_LPSymDef& ALegacy, TGClass_SitePlanSymbol& ASymbol);

}  // namespace varnik
