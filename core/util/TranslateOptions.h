// What a coded content is translated into and the options of macro and code translation; shared
// by the dictionaries and the table model's value formatting.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"

namespace varnik {

enum TWB_WhatText : std::uint8_t { DIN, SEP, Klartext, UserDef };

// Options of macro and code translation; bit number = ordinal.
enum TSVO_TransOpt : std::uint8_t {
  to_UseChar13, to_DBBackSlashTag, to_DBFieldCharSpace, to_WithOutReformat, to_AsRTF, to_StringInApostroph,
  to_DateToFloat, to_WithOutCalc, to_IgnoreUnknownFields, to_WithOutOr, to_KeepEmptyFieldMacro, to_AppendBlanks,
  to_OnlyKlarTexte, to_UseInputLanguage, to_UseUILanguage, to_GKtoSymbol, to_SymboltoGK
};
using TSVO_TransOpts = TEnumSet<TSVO_TransOpt, 17>;

}  // namespace varnik
