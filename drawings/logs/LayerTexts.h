// Layer texts: one translated text macro per layer, its "§" segments translated once for every
// component (sub layer) of the layer and inserted in place, or returned as sub-layer texts at
// the components' own depths.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "objects/location/LogPictures.h"
#include "core/util/TranslateOptions.h"
#include "model/tables/FieldDef.h"

namespace varnik {

class TGClass_Record;
class TGClass_Table;
class TLTO_CalculatedLocTypeVars;
class TLayerTableIndex;
class TGClass_VarnikObject;

// The texts of every layer of a data source (a layer table, ADataTable when given, or a layer
// description held by a table) lying in Von..Bis unless Auto; texts of tables other than layer
// tables sorted by their bottom.
void LAYERS_CalculateMacro(TGClass_VarnikObject& AObject, TGClass_Table* ADataTable, std::string_view ATabDesc,
                           std::int32_t ATranslationID, std::string_view AUnitSystem, double AVon, double ABis,
                           bool AAuto, TSVO_TransOpts ATransOpts, std::string_view AMacro, double AAngleFactor,
                           TSVO_LayerTexts& AResTxte, TSVO_SubLayerTexts* AResSubs);

// The text of one main-layer row AHG..ALG appended to AResTxte; the caller has filled
// ACalcVars for the row. AComponents, when given, holds the table's rows by layer ID.
void LAYERS_CalculateRecordMacro(TGClass_VarnikObject& AObject, TGClass_Table& ATable, TGClass_Record& ARecord,
                                 double AHG, double ALG, std::string_view AMacro, std::int32_t ATranslationID,
                                 std::string_view AUnitSystem, const TLTO_CalculatedLocTypeVars& ACalcVars,
                                 TSVO_TransOpts ATransOpts, TSVO_LayerTexts& AResTxte, TSVO_SubLayerTexts* AResSubs,
                                 const TLayerTableIndex* AComponents = nullptr);

// The translated text of one row, its depths and decimals found here; empty when none was made.
std::string LAYERS_CalculateRecordMacro(TGClass_VarnikObject& AObject, TGClass_FieldDef::TFieldUnitType AFieldUnitType,
                                        std::string_view AUnitSystem, TGClass_Table& ATable, TGClass_Record& ARecord,
                                        std::string_view AMacro, std::int32_t ATranslationID,
                                        TSVO_TransOpts ATransOpts);

}  // namespace varnik
