// The legacy log-column parameter records into the current column parameter objects.
#include "legacy/graphics/LegacyColumnConversion.h"

#include "drawings/dataseq/DataSequenceColumn.h"
#include "drawings/logs/DepthScaleParams.h"
#include "drawings/logs/GroundwaterColumnParams.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/SamplesColumnParams.h"
#include "drawings/logs/SymbolLog.h"
#include "drawings/logs/WellColumnParameters.h"
#include "legacy/graphics/LegacyColumnRecords.h"
#include "legacy/graphics/LegacyDrawRecords.h"

namespace varnik {

void ConvertLegacyLogParams(const TGLPG_EDinColDP&, TGClass_Log&) {}
void ConvertLegacyWellParams(const TGLPG_EAusbauDP&, TGClass_Well&) {}
void ConvertLegacySamplesParams(const TGLPG_EProbenDP&, TGClass_Samples&) {}
void ConvertLegacyGWaterParams(const TGLPG_EGrundwDP&, TGClass_GWater&) {}
void ConvertLegacyDepthScaleParams(const TGLPG_EMSkalaDP&, TGClass_DepthScale&) {}
void ConvertLegacyDataSeqParams(const TGLPG_ESondiDP&, TGClass_DataSeq&) {}
void ConvertLegacySymbolLogParams(const TGLPG_ESonderDP&, TGClass_SymbolLog&) {}

}  // namespace varnik
