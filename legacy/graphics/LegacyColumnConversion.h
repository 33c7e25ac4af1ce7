// The parameter records of legacy log columns converted into the parameter objects of the current
// column classes. Each conversion sets only the items the record carries; every other item of
// the target keeps its default. The records' scale parameters are not carried over.
#pragma once

namespace varnik {

struct TGLPG_EDinColDP;
struct TGLPG_EAusbauDP;
struct TGLPG_EProbenDP;
struct TGLPG_EGrundwDP;
struct TGLPG_EMSkalaDP;
struct TGLPG_ESondiDP;
struct TGLPG_ESonderDP;
class TGClass_Log;
class TGClass_Well;
class TGClass_Samples;
class TGClass_GWater;
class TGClass_DepthScale;
class TGClass_DataSeq;
class TGClass_SymbolLog;

// Layer log column.
void ConvertLegacyLogParams(const TGLPG_EDinColDP& ALegacy, TGClass_Log& AParams);
// Well construction column.
void ConvertLegacyWellParams(const TGLPG_EAusbauDP& ALegacy, TGClass_Well& AParams);
// Samples column.
void ConvertLegacySamplesParams(const TGLPG_EProbenDP& ALegacy, TGClass_Samples& AParams);
// Ground-water column.
void ConvertLegacyGWaterParams(const TGLPG_EGrundwDP& ALegacy, TGClass_GWater& AParams);
// Depth scale.
void ConvertLegacyDepthScaleParams(const TGLPG_EMSkalaDP& ALegacy, TGClass_DepthScale& AParams);
// Data-sequence column: the series are replaced by one series made from the record.
void ConvertLegacyDataSeqParams(const TGLPG_ESondiDP& ALegacy, TGClass_DataSeq& AParams);
// Symbol (special) column.
void ConvertLegacySymbolLogParams(const TGLPG_ESonderDP& ALegacy, TGClass_SymbolLog& AParams);

}  // namespace varnik
