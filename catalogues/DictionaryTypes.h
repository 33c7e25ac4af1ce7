// Kinds and options of dictionaries, their lists, sources and translations.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"

namespace varnik {

enum TDictionaryBuildListOption : std::uint8_t {
  dicblo_AddEmptyEntry, dicblo_OrderByTreeStructure, dicblo_DefineListLanguage
};
using TDictionaryBuildListOptions = TEnumSet<TDictionaryBuildListOption, 3>;

enum TDictionarySourceType : std::uint8_t { DictSourceVUZ, DictSourceDB, DictSourceXML };
using TDictionarySourceTypes = TEnumSet<TDictionarySourceType, 3>;

enum TWB_WhatText : std::uint8_t { DIN, SEP, Klartext, UserDef };

// Options of macro and code translation; bit number = ordinal.
enum TSVO_TransOpt : std::uint8_t {
  to_UseChar13, to_DBBackSlashTag, to_DBFieldCharSpace, to_WithOutReformat, to_AsRTF, to_StringInApostroph,
  to_DateToFloat, to_WithOutCalc, to_IgnoreUnknownFields, to_WithOutOr, to_KeepEmptyFieldMacro, to_AppendBlanks,
  to_OnlyKlarTexte, to_UseInputLanguage, to_UseUILanguage, to_GKtoSymbol, to_SymboltoGK
};
using TSVO_TransOpts = TEnumSet<TSVO_TransOpt, 17>;

enum TSIDOption : std::uint8_t { sido_GetLong, sido_EditMultiLong, sido_DisableTreeSearch };
using TSIDOptions = TEnumSet<TSIDOption, 3>;

}  // namespace varnik
